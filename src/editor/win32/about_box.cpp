#include "editor/win32/about_box.h"

#include <cstdint>
#include <string>
#include <vector>

#include "editor/win32/control_ids.h"
#include "editor/win32/handles.h"
#include "editor/win32/layout.h"
#include "editor/win32/native_control.h"
#include "zorvi/version.h"

namespace zorvi::editor::win32 {

namespace {

constexpr const char* kCredits =
    "Zorvi starts the programs of a launch list one after another, each with its folder, "
    "parameters, window state, priority and pauses.\r\n\r\n"
    "ZorviEdit makes and changes those lists and tests a section with the launcher.\r\n\r\n"
    "Windows front end: plain Win32 and common controls.";

struct AboutState {
    HFONT font;
    UniqueIcon icon;
};

void AddChild(HWND box, HFONT font, const char* className, const char* text, int id, Place place,
              DWORD style, DWORD exStyle = 0) {
    ControlArgs args;
    args.parent = box;
    args.id = id;
    args.place = place;
    args.style = style;
    args.exStyle = exStyle;
    args.font = font;
    CreateChild(className, text, args);
}

void BuildBox(HWND box, AboutState& state) {
    HFONT font = state.font;
    // OK comes first in the tab order and is the default button.
    AddChild(box, font, "BUTTON", "OK", kIdAboutClose, layout::BClose,
             WS_TABSTOP | WS_GROUP | BS_DEFPUSHBUTTON);
    AddChild(box, font, "STATIC", "ZorviEdit " ZORVI_VERSION_TEXT, -1, layout::Label1, SS_LEFT);
    AddChild(box, font, "STATIC", "Program:", -1, layout::Label3, SS_LEFT);
    AddChild(box, font, "EDIT", "Editor for Zorvi launch lists", kIdAboutEdit2, layout::Edit2,
             WS_TABSTOP | ES_READONLY | ES_AUTOHSCROLL, WS_EX_CLIENTEDGE);
    AddChild(box, font, "STATIC", "Version:", -1, layout::Label2, SS_LEFT);
    AddChild(box, font, "EDIT", ZORVI_VERSION_TEXT, kIdAboutEdit1, layout::Edit1,
             WS_TABSTOP | ES_READONLY | ES_AUTOHSCROLL, WS_EX_CLIENTEDGE);
    AddChild(box, font, "EDIT", kCredits, kIdAboutMemo1, layout::Memo1,
             WS_TABSTOP | WS_VSCROLL | ES_READONLY | ES_MULTILINE, WS_EX_CLIENTEDGE);

    ControlArgs picture;
    picture.parent = box;
    picture.id = -1;
    picture.place = layout::IZorvi;
    picture.style = SS_ICON | SS_CENTERIMAGE;
    HWND image = CreateChild("STATIC", {}, picture);
    state.icon = LoadIconResource("MAINICON", 32);
    SendMessageA(image, STM_SETICON, reinterpret_cast<WPARAM>(state.icon.get()), 0);
    MoveWindow(image, layout::IZorvi.x, layout::IZorvi.y, layout::IZorvi.width,
               layout::IZorvi.height, FALSE);
}

void PlaceBox(HWND box) {
    RECT frame{0, 0, layout::kAboutWidth, layout::kAboutHeight};
    AdjustWindowRectEx(&frame, static_cast<DWORD>(GetWindowLongPtrA(box, GWL_STYLE)), FALSE,
                       static_cast<DWORD>(GetWindowLongPtrA(box, GWL_EXSTYLE)));
    SetWindowPos(box, nullptr, layout::kAboutLeft, layout::kAboutTop, frame.right - frame.left,
                 frame.bottom - frame.top, SWP_NOZORDER);
}

INT_PTR CALLBACK AboutProc(HWND box, UINT message, WPARAM wParam, LPARAM lParam) {
    switch (message) {
        case WM_INITDIALOG: {
            auto* state = reinterpret_cast<AboutState*>(lParam);
            BuildBox(box, *state);
            PlaceBox(box);
            SetFocus(GetDlgItem(box, kIdAboutClose));
            return FALSE;  // the focus is set
        }
        case WM_COMMAND:
            if (LOWORD(wParam) == kIdAboutClose || LOWORD(wParam) == IDOK ||
                LOWORD(wParam) == IDCANCEL) {
                EndDialog(box, IDOK);
                return TRUE;
            }
            return FALSE;
        default:
            return FALSE;
    }
}

// A dialog template with no controls: the box makes its own, in pixels.
std::vector<std::uint16_t> EmptyTemplate(const wchar_t* caption) {
    std::vector<std::uint16_t> words(sizeof(DLGTEMPLATE) / 2, 0);
    auto* header = reinterpret_cast<DLGTEMPLATE*>(words.data());
    header->style = WS_POPUP | WS_CAPTION | WS_SYSMENU | WS_MINIMIZEBOX | DS_MODALFRAME;
    header->cdit = 0;
    header->cx = 100;
    header->cy = 100;
    words.push_back(0);  // no menu
    words.push_back(0);  // the standard dialog class
    for (const wchar_t* c = caption; *c; ++c) words.push_back(static_cast<std::uint16_t>(*c));
    words.push_back(0);
    return words;
}

}  // namespace

void ShowAboutBox(HWND owner, HFONT font) {
    AboutState state{font, nullptr};
    const std::vector<std::uint16_t> words = EmptyTemplate(L"About ZorviEdit");
    DialogBoxIndirectParamA(GetModuleHandleA(nullptr),
                            reinterpret_cast<const DLGTEMPLATE*>(words.data()), owner, AboutProc,
                            reinterpret_cast<LPARAM>(&state));
}

}  // namespace zorvi::editor::win32
