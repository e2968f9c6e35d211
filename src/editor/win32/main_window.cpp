/*
 * Builds the editor's main window and carries events between its native controls and the form. The
 * constructor loads the font and pictures, creates the frame with its menu, then both bands of
 * controls, the tab order, the tool bar and the tooltips, in an order where later steps use what
 * earlier ones made. Native controls are kept in controls_, which the searches by model and the
 * tooltips walk. Messages reach PreTranslate first, for keys, and then OnMessage, which hands
 * commands to the menu, the tool bar or the control they came from.
 */
#include "editor/win32/main_window.h"

#include <commctrl.h>

#include <algorithm>
#include <stdexcept>
#include <utility>

#include "editor/win32/control_ids.h"
#include "editor/win32/layout.h"
#include "editor/win32/tooltip_window.h"

namespace zorvi::editor::win32 {

namespace {

// Without WS_CLIPCHILDREN: the group boxes do not paint their inside, the window does.
constexpr DWORD kWindowStyle = WS_OVERLAPPED | WS_CAPTION | WS_SYSMENU | WS_MINIMIZEBOX;
constexpr int kListItemHeight = 13;
constexpr int kSeparatorWidth = 8;
constexpr int kTooltipWidth = 320;
constexpr UINT_PTR kTestWatchTimer = 1;

UniqueImageList LoadToolbarImages() {
    // The strip is cut into pictures 16 pixels wide, so one of 160 pixels gives ten. ImageList_Add
    // copies the bitmap, which is why the strip is deleted here. Without the resource the list
    // stays empty.
    UniqueImageList images(ImageList_Create(16, 16, ILC_COLOR32, kPictureCount, 1));
    auto* strip = static_cast<HBITMAP>(LoadImageA(GetModuleHandleA(nullptr), "TOOLIMAGES",
                                                  IMAGE_BITMAP, 0, 0, LR_CREATEDIBSECTION));
    if (strip) {
        ImageList_Add(images.get(), strip, nullptr);
        DeleteObject(strip);
    }
    return images;
}

std::string ThousandsSeparator() {
    char separator[8] = {};
    if (GetLocaleInfoA(LOCALE_USER_DEFAULT, LOCALE_STHOUSAND, separator, sizeof separator) <= 0) {
        return ",";
    }
    return separator;
}

// The height of an added key's row: its field and the gap below it.
int AddedRowHeight(const TFormZorviEdit::TKeyControls& key) {
    // The tests come in the order of CreateAddedKeys, so that a key gets the height of the control
    // made for it.
    if (key.Group) return layout::kAddedGroupRow;
    if (key.Check) return layout::kAddedCheckRow;
    return layout::kAddedFieldRow;
}

// The client area's height: the designed one, and the added keys' rows below it.
int ClientHeight(TFormZorviEdit& form) {
    const std::vector<TFormZorviEdit::TKeyControls> added = form.AddedKeyControls();
    if (added.empty()) return layout::kClientHeight;
    // Adds up the rows as y grows in CreateAddedKeys. The larger height wins: a few rows that fit
    // in the designed area leave the window as it was.
    int bottom = layout::kAddedTop;
    for (const TFormZorviEdit::TKeyControls& key : added) bottom += AddedRowHeight(key);
    return std::max(layout::kClientHeight, bottom + layout::kBandBottomMargin);
}

void DrawBevel(HDC dc, Place place) {
    RECT rect{place.x, place.y, place.x + place.width, place.y + place.height};
    DrawEdge(dc, &rect, BDR_RAISEDINNER, BF_RECT);
}

}  // namespace

MainWindow::MainWindow(TFormZorviEdit& form, Win32Host& host, ApplicationWindow& application)
    : form_(form), host_(host), application_(application), clientHeight_(ClientHeight(form)) {
    // Loaded before the window: CreateWindowFrame needs the images for the menu and the icons for
    // the window class, and the controls take the font and the arrows.
    font_ = MakeWindowFont();
    images_ = LoadToolbarImages();
    upIcon_ = LoadIconResource("ARROWUP", 16);
    downIcon_ = LoadIconResource("ARROWDOWN", 16);
    bigIcon_ = LoadIconResource("MAINICON", GetSystemMetrics(SM_CXICON));
    smallIcon_ = LoadIconResource("MAINICON", GetSystemMetrics(SM_CXSMICON));

    form_.SetThousandsSeparator(ThousandsSeparator());

    CreateWindowFrame();
    form_.FormCaption.OnMirror = [this] {
        SetWindowTextIfChanged(Handle(), form_.FormCaption.Caption());
    };
    // The launchers of tests report when they end; a look a few times a second costs nothing
    // while none runs.
    SetTimer(Handle(), kTestWatchTimer, 250, nullptr);
    // The host gets a lookup and not handles, so it can be set before the controls exist; HandleOf
    // searches controls_ at each call.
    host_.SetWindow(Handle(), font_.get(),
                    [this](const TControl& control) { return HandleOf(control); });
    host_.SetTexts(&form_.Texts);
    CreateSettingsBand();
    CreateSectionBand();
    // After both bands, since it looks up the form's controls among those already created.
    ChainTabOrder();
    CreateToolBar();
    AddTooltips();
}

MainWindow::~MainWindow() {
    // The controls and the tool bar go while the window is still there, and before the font and
    // icons they were given.
    controls_.clear();
    toolBar_.reset();
    // Before the menu, the font and the icons that the window still uses.
    Destroy();
    // The native menu went with the window, so this just takes the callbacks off the menu models.
    menu_.reset();
}

void MainWindow::CreateWindowFrame() {
    for (const TMenuDescription& description : form_.MainMenu()) {
        MainMenu::Menu menu{description.Title, {}};
        for (TMenuItem* item : description.Items) {
            // A null item stands for a separator and gets command 0. An item missing from
            // CommandOf's table throws here, before the window exists.
            menu.items.push_back({item, item ? CommandOf(*item) : 0});
        }
        menuItems_.push_back(std::move(menu));
    }
    menu_ = std::make_unique<MainMenu>(menuItems_, images_.get());
    accelerators_.reset(MakeAccelerators(menuItems_));

    WindowClass windowClass;
    windowClass.name = kMainWindowClass;
    windowClass.icon = bigIcon_.get();
    windowClass.smallIcon = smallIcon_.get();
    windowClass.cursor = LoadCursor(nullptr, IDC_ARROW);
    windowClass.background = reinterpret_cast<HBRUSH>(COLOR_BTNFACE + 1);
    WindowFrame frame;
    frame.caption = kApplicationTitle;
    frame.style = kWindowStyle;
    frame.x = layout::kLeft;
    frame.y = layout::kTop;
    frame.width = layout::kClientWidth;
    frame.height = clientHeight_;
    frame.owner = application_.Handle();
    frame.menu = menu_->Handle();
    if (!Create(windowClass, frame)) {
        throw std::runtime_error("The main window could not be created, error " +
                                 std::to_string(GetLastError()));
    }
    // From here on the window owns the menu bar. Had the creation failed above, MainMenu would
    // have no window and would destroy the bar itself.
    menu_->SetWindow(Handle());
    SetDesignedSize();
}

// The client area is the designed one, below the menu bar, whatever the frame's sizes.
void MainWindow::SetDesignedSize() {
    RECT frame{0, 0, layout::kClientWidth, clientHeight_};
    // TRUE reckons with a menu of one line. The rectangle starts at 0, 0, so left and top turn
    // negative and the differences give the outer size.
    AdjustWindowRectEx(&frame, kWindowStyle, TRUE, 0);
    SetWindowPos(Handle(), nullptr, 0, 0, frame.right - frame.left, frame.bottom - frame.top,
                 SWP_NOMOVE | SWP_NOZORDER | SWP_NOACTIVATE);
    // A menu bar that wraps, or a frame that the system draws differently, is measured and made up.
    RECT client;
    GetClientRect(Handle(), &client);
    // With a height of 400 wanted and a menu that wraps onto a second line of 20, client.bottom is
    // 380, so the window is made 20 taller. A negative difference shrinks it.
    const int missingWidth = layout::kClientWidth - client.right;
    const int missingHeight = clientHeight_ - client.bottom;
    if (missingWidth != 0 || missingHeight != 0) {
        SetWindowPos(Handle(), nullptr, 0, 0, frame.right - frame.left + missingWidth,
                     frame.bottom - frame.top + missingHeight,
                     SWP_NOMOVE | SWP_NOZORDER | SWP_NOACTIVATE);
    }
}

ControlArgs MainWindow::At(int id, Place place) const {
    ControlArgs args;
    args.parent = Handle();
    args.id = id;
    args.place = place;
    args.font = font_.get();
    return args;
}

// Created in tab order, which is the order of the windows: this band comes first, so the focus
// starts in the program's edit.
void MainWindow::CreateSettingsBand() {
    TFormZorviEdit& f = form_;
    Add<Label>(f.LFileName, At(kIdLFileName, layout::LFileName), SS_LEFT);
    Add<EditBox>(f.EFileName, At(kIdEFileName, layout::EFileName));
    Add<Label>(f.LDefDir, At(kIdLDefDir, layout::LDefDir), SS_LEFT);
    Add<EditBox>(f.EDefDir, At(kIdEDefDir, layout::EDefDir));
    Add<Label>(f.LCommandLine, At(kIdLCommandLine, layout::LCommandLine), SS_LEFT);
    Add<EditBox>(f.ECommandLine, At(kIdECommandLine, layout::ECommandLine));
    Add<RadioGroup>(f.RGWindowPosition, At(kIdRGWindowPosition, layout::RGWindowPosition));
    Add<RadioGroup>(f.RGPriority, At(kIdRGPriority, layout::RGPriority));
    Add<Label>(f.LFree, At(kIdLFree, layout::LFree), SS_RIGHT);
    // The edit comes first because the up-down control is given its window. The same holds for the
    // three pairs below.
    HWND freeMegs = Add<EditBox>(f.EFreeMegs, At(kIdEFreeMegs, layout::EFreeMegs)).Handle();
    Add<UpDown>(f.UDFreeMegs, freeMegs, At(kIdUDFreeMegs, layout::UDFreeMegs));
    Add<Label>(f.LFreeMegs, At(kIdLFreeMegs, layout::LFreeMegs), SS_LEFT);
    Add<RadioGroup>(f.RGWait, At(kIdRGWait, layout::RGWait));
    Add<Label>(f.LWaitTimeout, At(kIdLWaitTimeout, layout::LWaitTimeout), SS_LEFT);
    HWND timeout = Add<EditBox>(f.EWaitTimeout, At(kIdEWaitTimeout, layout::EWaitTimeout)).Handle();
    Add<UpDown>(f.UDWaitTimeout, timeout, At(kIdUDWaitTimeout, layout::UDWaitTimeout));
    Add<PushButton>(f.BMore, At(kIdBMore, layout::BMore));
    Add<Label>(f.LPauseBefore, At(kIdLPauseBefore, layout::LPauseBefore), SS_LEFT);
    HWND before = Add<EditBox>(f.EPauseBefore, At(kIdEPauseBefore, layout::EPauseBefore)).Handle();
    Add<UpDown>(f.UDPauseBefore, before, At(kIdUDPauseBefore, layout::UDPauseBefore));
    Add<Label>(f.LPauseAfter, At(kIdLPauseAfter, layout::LPauseAfter), SS_LEFT);
    HWND after = Add<EditBox>(f.EPauseAfter, At(kIdEPauseAfter, layout::EPauseAfter)).Handle();
    Add<UpDown>(f.UDPauseAfter, after, At(kIdUDPauseAfter, layout::UDPauseAfter));
    Add<PushButton>(f.BBrowseFileName, At(kIdBBrowseFileName, layout::BBrowseFileName));
    CreateAddedKeys();
}

// The keys without a place of their own, one row each below the wait.
void MainWindow::CreateAddedKeys() {
    using namespace layout;
    const std::vector<TFormZorviEdit::TKeyControls> keys = form_.AddedKeyControls();
    int y = kAddedTop;
    for (int index = 0; index < static_cast<int>(keys.size()); ++index) {
        const TFormZorviEdit::TKeyControls& key = keys[static_cast<std::size_t>(index)];
        const auto at = [&](AddedKeyPart part, Place place) {
            return At(AddedKeyId(index, part), place);
        };
        if (key.Group) {
            if (key.Row->words.size() > static_cast<std::size_t>(kAddedKeyMostWords)) {
                throw std::logic_error("Too many words for the editor's group of " +
                                       std::string(key.Row->name));
            }
            Add<RadioGroup>(*key.Group,
                            at(AddedKeyPart::Group, {kAddedCaptionLeft, y, RGWindowPosition.width,
                                                     RGWindowPosition.height}));
        } else if (key.Check) {
            // 2 above and 2 below the 17 pixels of the box centre it on a field's height of 21;
            // the labels below do the same with 4 + 13 + 4.
            Add<CheckBox>(*key.Check, at(AddedKeyPart::Check,
                                         {kAddedCaptionLeft, y + 2, RGWindowPosition.width, 17}));
        } else {
            // A key that is neither a group nor a check box must have a TLabel in Label and an
            // edit in Edit, as both are used from here on.
            Add<Label>(*static_cast<TLabel*>(key.Label),
                       at(AddedKeyPart::Label, {kAddedCaptionLeft, y + 4, kAddedCaptionWidth, 13}),
                       SS_LEFT);
            if (key.UpDown) {
                HWND edit = Add<EditBox>(*key.Edit, at(AddedKeyPart::Edit,
                                                       {kAddedFieldLeft, y, kAddedNumberWidth, 21}))
                                .Handle();
                // The parts of a number stand side by side. With a field at 100, 50 wide, the
                // arrows start at 150; if they are 16 wide, the text after them starts at 150 + 16
                // + 4 = 170 and takes what is left up to kAddedRight.
                const int arrowsLeft = kAddedFieldLeft + kAddedNumberWidth;
                Add<UpDown>(*key.UpDown, edit,
                            at(AddedKeyPart::UpDown, {arrowsLeft, y, kAddedUpDownWidth, 21}));
                if (key.After) {
                    const int afterLeft = arrowsLeft + kAddedUpDownWidth + 4;
                    Add<Label>(
                        *key.After,
                        at(AddedKeyPart::After, {afterLeft, y + 4, kAddedRight - afterLeft, 13}),
                        SS_LEFT);
                }
            } else {
                Add<EditBox>(*key.Edit,
                             at(AddedKeyPart::Edit,
                                {kAddedFieldLeft, y, kAddedRight - kAddedFieldLeft, 21}));
            }
        }
        // The same step as in ClientHeight; if the two differed, the last rows would not fit the
        // window or would leave a gap.
        y += AddedRowHeight(key);
    }
}

void MainWindow::CreateSectionBand() {
    TFormZorviEdit& f = form_;
    Add<CheckBox>(f.CBDisabled, At(kIdCBDisabled, layout::CBDisabled));
    Add<ListBox>(f.LBSectionNames, At(kIdLBSectionNames, layout::LBSectionNames), kListItemHeight);
    Add<PushButton>(f.BBDown, At(kIdBBDown, layout::BBDown), downIcon_.get());
    Add<PushButton>(f.BBUp, At(kIdBBUp, layout::BBUp), upIcon_.get());
    Add<PushButton>(f.BNewSection, At(kIdBNewSection, layout::BNewSection));
    Add<EditBox>(f.ESectionName, At(kIdESectionName, layout::ESectionName));
    Add<PushButton>(f.BDeleteSection, At(kIdBDeleteSection, layout::BDeleteSection));
    Add<PushButton>(f.BTestSection, At(kIdBTestSection, layout::BTestSection));
    Add<CheckBox>(f.CBInvisible, At(kIdCBInvisible, layout::CBInvisible));
}

void MainWindow::CreateToolBar() {
    std::vector<ToolBar::Button> buttons;
    for (TToolButton* button : form_.ToolBarButtons()) {
        if (!button) {
            buttons.push_back({nullptr, kSeparatorWidth});
        } else {
            // The button sends the command of its action when it has one, so a click on it and the
            // menu item share one identifier. The casts give both branches one type.
            const TControl& command = button->Action()
                                          ? static_cast<const TControl&>(*button->Action())
                                          : static_cast<const TControl&>(*button);
            buttons.push_back({button, CommandOf(command)});
        }
    }
    toolBar_ = std::make_unique<ToolBar>(host_, Handle(), kIdToolBar1, layout::ToolBar1,
                                         images_.get(), std::move(buttons));
    SendMessageA(toolBar_->Handle(), WM_SETFONT, reinterpret_cast<WPARAM>(font_.get()), FALSE);
}

// The command identifiers are fixed, for the accelerators and the test driver; a tool button
// bound to a menu item sends the item's.
int MainWindow::CommandOf(const TControl& model) const {
    const TFormZorviEdit& f = form_;
    // Models are found by address, not by name. A new menu item or a tool button without an action
    // needs a line here, or the construction ends with the exception below.
    const std::pair<const TControl*, int> commands[] = {
        {&f.New, kCmdNew},
        {&f.Open1, kCmdOpen1},
        {&f.Save1, kCmdSave1},
        {&f.SaveAs, kCmdSaveAs},
        {&f.Exit1, kCmdExit1},
        {&f.Lfile, kCmdLfile},
        {&f.About1, kCmdAbout1},
        {&f.TBSave, kCmdTBSave},
        {&f.RunAtLogin1, kCmdRunAtLogin1},
        {&f.ImportAutostart1, kCmdImportAutostart1},
        {&f.LastRuns1, kCmdLastRuns1},
    };
    for (const auto& [control, command] : commands) {
        if (control == &model) return command;
    }
    throw std::logic_error("No command identifier for " + model.Name());
}

// Tab follows the order of the child windows: each control of the form's Tab order is put after
// the one before it (a radio group's box, then its buttons).
void MainWindow::ChainTabOrder() {
    HWND previous = nullptr;
    const auto follow = [&](HWND window) {
        // The first window keeps its place; the others are put straight behind the one before. For
        // an edit A, a group G with buttons 1 and 2 and an edit B the chain is A, G, 1, 2, B.
        if (previous) {
            SetWindowPos(window, previous, 0, 0, 0, 0,
                         SWP_NOMOVE | SWP_NOSIZE | SWP_NOACTIVATE | SWP_NOOWNERZORDER);
        }
        previous = window;
    };
    for (TControl* control : form_.TabOrder()) {
        const auto native = std::find_if(controls_.begin(), controls_.end(),
                                         [&](const auto& n) { return &n->Model() == control; });
        if (native == controls_.end()) continue;
        follow((*native)->Handle());
        if (auto* group = dynamic_cast<RadioGroup*>(native->get())) {
            for (HWND button : group->Buttons()) follow(button);
        }
    }
}

void MainWindow::AddTooltips() {
    tooltip_ = CreateTooltipWindow(Handle(), kTooltipWidth);
    for (const auto& control : controls_) {
        AddTooltipTool(tooltip_, Handle(), control->Handle());
        // A radio button is a window of its own, so the mouse over it is not over the group's box
        // and it needs its own entry.
        if (auto* group = dynamic_cast<RadioGroup*>(control.get())) {
            for (HWND button : group->Buttons()) AddTooltipTool(tooltip_, Handle(), button);
        }
    }
}

HWND MainWindow::HandleOf(const TControl& control) const {
    for (const auto& native : controls_) {
        if (&native->Model() == &control) return native->Handle();
    }
    return nullptr;
}

void MainWindow::Show(int showCommand) {
    // This sends WM_SHOWWINDOW with lParam 0, which runs FormShow before the painting that
    // UpdateWindow asks for.
    ShowWindow(Handle(), showCommand);
    UpdateWindow(Handle());
}

bool MainWindow::PreTranslate(MSG& msg) {
    // Messages for windows other than this one and its children go the usual way.
    if (!Handle() || (msg.hwnd != Handle() && !IsChild(Handle(), msg.hwnd))) return false;
    // Shortcuts come first, so that they work whichever control has the focus. The arrows come
    // before IsDialogMessageA, which would otherwise move between radio buttons by its own rules.
    if (TranslateAcceleratorA(Handle(), accelerators_.get(), &msg)) return true;
    if (msg.message == WM_KEYDOWN && ChooseRadioByArrow(msg)) return true;
    return IsDialogMessageA(Handle(), &msg) != 0;
}

bool MainWindow::ChooseRadioByArrow(const MSG& msg) {
    for (const auto& control : controls_) {
        const auto* group = dynamic_cast<const RadioGroup*>(control.get());
        if (!group) continue;
        HWND next = group->ButtonAfterArrow(msg.hwnd, msg.wParam);
        if (!next) continue;
        SetFocus(next);
        // As the button says when it is clicked, so the model chooses it as by the mouse.
        SendMessageA(Handle(), WM_COMMAND, MAKEWPARAM(GetDlgCtrlID(next), BN_CLICKED),
                     reinterpret_cast<LPARAM>(next));
        return true;
    }
    return false;
}

LRESULT MainWindow::OnMessage(UINT message, WPARAM wParam, LPARAM lParam) {
    switch (message) {
        case WM_COMMAND: Guarded(host_, [&] { OnCommand(wParam, lParam); }); return 0;
        case WM_NOTIFY: {
            LRESULT result = 0;
            bool handled = false;
            Guarded(host_, [&] { handled = OnNotify(*reinterpret_cast<NMHDR*>(lParam), result); });
            if (handled) return result;
            break;
        }
        case WM_INITMENUPOPUP:
            // The high word is nonzero for the window's own system menu, which has no model.
            if (menu_ && HIWORD(lParam) == 0) {
                Guarded(host_, [&] { menu_->OnInitMenuPopup(reinterpret_cast<HMENU>(wParam)); });
            }
            break;
        case WM_MEASUREITEM:
            if (menu_ && menu_->OnMeasureItem(*reinterpret_cast<MEASUREITEMSTRUCT*>(lParam))) {
                return TRUE;
            }
            break;
        case WM_DRAWITEM:
            if (menu_ && menu_->OnDrawItem(*reinterpret_cast<DRAWITEMSTRUCT*>(lParam))) return TRUE;
            break;
        case WM_PAINT: OnPaint(); return 0;
        case WM_TIMER:
            if (wParam != kTestWatchTimer) break;
            Guarded(host_, [&] { form_.WatchTestRuns(); });
            return 0;
        case WM_SHOWWINDOW:
            // Only a showing by the program: a window restored by the system is no new showing.
            if (wParam && lParam == 0) Guarded(host_, [&] { form_.FormShow(); });
            break;
        case WM_ACTIVATE:
            // The focused child is remembered as the window loses activation, and WM_SETFOCUS
            // gives it the focus back if it still exists and is enabled. IsChild keeps out windows
            // that do not belong here.
            if (LOWORD(wParam) == WA_INACTIVE) {
                HWND focus = GetFocus();
                if (focus && IsChild(Handle(), focus)) lastFocus_ = focus;
            }
            break;
        case WM_SETFOCUS:
            if (lastFocus_ && IsWindow(lastFocus_) && IsWindowEnabled(lastFocus_)) {
                SetFocus(lastFocus_);
            } else {
                FocusFirstControl();
            }
            return 0;
        case WM_SYSCOMMAND:
            // Minimized with the application, which hides this window and keeps the task bar's
            // button.
            if ((wParam & 0xFFF0) == SC_MINIMIZE) {
                application_.Minimize();
                return 0;
            }
            break;
        // The message ends here, because the default handling would destroy the window without
        // asking the form.
        case WM_CLOSE: OnClose(); return 0;
        // Ends the message loop in RunEditor, also when the window is destroyed other than by
        // OnClose.
        case WM_DESTROY: PostQuitMessage(0); return 0;
        default: break;
    }
    return TopLevelWindow::OnMessage(message, wParam, lParam);
}

void MainWindow::OnCommand(WPARAM wParam, LPARAM lParam) {
    const int id = LOWORD(wParam);
    const int code = HIWORD(wParam);
    auto* from = reinterpret_cast<HWND>(lParam);
    // Menu items and accelerators send no window, so the menu looks the command up by its
    // identifier.
    if (!from) {
        menu_->OnCommand(id);
        return;
    }
    if (toolBar_ && from == toolBar_->Handle()) {
        toolBar_->OnCommand(id);
        return;
    }
    // Setting a native control from its model can make it send notifications too. Passed on, they
    // would reach the model as if the user had acted.
    if (NativeControl::Mirroring()) return;
    if (NativeControl* control = NativeControl::FromHandle(from)) control->OnCommand(code, from);
}

bool MainWindow::OnNotify(const NMHDR& header, LRESULT& result) {
    if (header.code == TTN_GETDISPINFOA || header.code == TTN_GETDISPINFOW) {
        result = 0;
        return OnTooltipText(header);
    }
    // The tool bar's own notifications are left to the base class, as are those sent while
    // controls are being mirrored.
    if (NativeControl::Mirroring() || (toolBar_ && header.hwndFrom == toolBar_->Handle())) {
        return false;
    }
    NativeControl* control = NativeControl::FromHandle(header.hwndFrom);
    return control && control->OnNotify(header, result);
}

bool MainWindow::OnTooltipText(const NMHDR& header) {
    const auto& info = reinterpret_cast<const NMTTDISPINFOA&>(header);
    const std::string* hint = nullptr;
    if (info.uFlags & TTF_IDISHWND) {
        if (NativeControl* control =
                NativeControl::FromHandle(reinterpret_cast<HWND>(header.idFrom))) {
            hint = &control->Model().Hint();
        }
    } else if (toolBar_) {
        hint = toolBar_->Hint(static_cast<int>(header.idFrom));
    }
    // The answer holds a pointer into this text, so it is kept in a member that outlives the call.
    // No hint gives an empty text.
    tipText_ = hint ? *hint : std::string();
    if (header.code == TTN_GETDISPINFOA) {
        auto& answer = reinterpret_cast<NMTTDISPINFOA&>(const_cast<NMHDR&>(header));
        answer.hinst = nullptr;
        answer.lpszText = tipText_.data();
    } else {
        // With -1 as the length the terminating null is counted: Save needs 5. If the conversion
        // fails with 0, the buffer still holds one null, an empty text.
        const int length = MultiByteToWideChar(CP_ACP, 0, tipText_.c_str(), -1, nullptr, 0);
        tipTextW_.assign(static_cast<std::size_t>(length > 0 ? length : 1), L'\0');
        MultiByteToWideChar(CP_ACP, 0, tipText_.c_str(), -1, tipTextW_.data(), length);
        auto& answer = reinterpret_cast<NMTTDISPINFOW&>(const_cast<NMHDR&>(header));
        answer.hinst = nullptr;
        answer.lpszText = tipTextW_.data();
    }
    return true;
}

void MainWindow::OnPaint() {
    PAINTSTRUCT paint;
    HDC dc = BeginPaint(Handle(), &paint);
    DrawBevel(dc, layout::Panel1);
    // This panel reaches down to the client area's real bottom, so that it takes in the rows of
    // added keys: with y 30 and a height of 500 it is 470 high.
    DrawBevel(dc, {layout::PProperty.x, layout::PProperty.y, layout::PProperty.width,
                   clientHeight_ - layout::PProperty.y});
    DrawBevel(dc, layout::Panel2);
    EndPaint(Handle(), &paint);
}

// Closing asks the form first; it keeps the window open only when changes that the user chose
// to save could not be saved.
void MainWindow::OnClose() {
    if (MayCloseWindow(host_, form_)) DestroyWindow(Handle());
}

void MainWindow::FocusFirstControl() {
    // Children are walked in window order, which ChainTabOrder has arranged for Tab. The one
    // chosen must be a tab stop, visible and enabled; without a match the focus stays where it is.
    for (HWND child = GetWindow(Handle(), GW_CHILD); child; child = GetWindow(child, GW_HWNDNEXT)) {
        const LONG_PTR style = GetWindowLongPtrA(child, GWL_STYLE);
        if ((style & WS_TABSTOP) && (style & WS_VISIBLE) && !(style & WS_DISABLED)) {
            SetFocus(child);
            return;
        }
    }
}

}  // namespace zorvi::editor::win32
