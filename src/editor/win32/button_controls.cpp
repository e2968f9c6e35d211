// Push buttons, check boxes and the radio groups.
#include "editor/win32/native_control.h"
#include "editor/win32/radio_layout.h"

namespace zorvi::editor::win32 {

CheckBox::CheckBox(TCheckBox& model, const ControlArgs& args)
    : NativeControl(model), checkBox_(model) {
    ControlArgs box = args;
    // The tick is the model's to set: a plain check box does not toggle itself.
    box.style |= WS_TABSTOP | WS_GROUP | BS_CHECKBOX;
    Attach(CreateChild("BUTTON", model.Caption(), box));
}

void CheckBox::OnCommand(int code, HWND) {
    if (code != BN_CLICKED) return;
    checkBox_.UserClick();
    Mirror();
}

void CheckBox::MirrorState() {
    SetWindowTextIfChanged(Handle(), checkBox_.Caption());
    SendMessageA(Handle(), BM_SETCHECK, checkBox_.Checked() ? BST_CHECKED : BST_UNCHECKED, 0);
}

PushButton::PushButton(TButton& model, const ControlArgs& args, HICON icon)
    : NativeControl(model), button_(model), hasIcon_(icon != nullptr) {
    ControlArgs button = args;
    button.style |= WS_TABSTOP | WS_GROUP | BS_PUSHBUTTON | (icon ? BS_ICON : 0);
    HWND hwnd = CreateChild("BUTTON", model.Caption(), button);
    if (icon) SendMessageA(hwnd, BM_SETIMAGE, IMAGE_ICON, reinterpret_cast<LPARAM>(icon));
    Attach(hwnd);
}

void PushButton::OnCommand(int code, HWND) {
    if (code != BN_CLICKED) return;
    button_.UserClick();
}

void PushButton::MirrorState() {
    if (!hasIcon_) SetWindowTextIfChanged(Handle(), button_.Caption());
}

RadioGroup::RadioGroup(TRadioGroup& model, const ControlArgs& args)
    : NativeControl(model), group_(model), args_(args) {
    ControlArgs box = args;
    box.style |= BS_GROUPBOX | WS_GROUP;
    HWND groupBox = CreateChild("BUTTON", model.Caption(), box);

    const int count = static_cast<int>(model.Items().size());
    for (int i = 0; i < count; ++i) {
        ControlArgs radio = args;
        radio.id = args.id + 1 + i;
        // Plain radio buttons: the model chooses the item. An arrow key chooses the next one
        // (MainWindow::ChooseRadioByArrow), which a plain window's IsDialogMessage does not.
        radio.style = BS_RADIOBUTTON | (i == 0 ? WS_GROUP : 0);
        HWND button = CreateChild("BUTTON", model.Items()[i], radio);
        buttons_.push_back(button);
        AttachPart(button);
    }
    PlaceButtons();
    Attach(groupBox);
}

HWND RadioGroup::ButtonAfterArrow(HWND from, WPARAM key) const {
    int step = 0;
    switch (key) {
        case VK_RIGHT:
        case VK_DOWN: step = 1; break;
        case VK_LEFT:
        case VK_UP: step = -1; break;
        default: return nullptr;
    }
    const int count = static_cast<int>(buttons_.size());
    int index = 0;
    while (index < count && buttons_[index] != from) ++index;
    if (index == count) return nullptr;
    for (int tried = 1; tried < count; ++tried) {
        index = (index + step + count) % count;
        if (IsWindowEnabled(buttons_[index])) return buttons_[index];
    }
    return nullptr;
}

// In one row below the caption, each as wide as its text needs when the columns are too narrow.
void RadioGroup::PlaceButtons() {
    std::vector<int> needs;
    for (HWND button : buttons_) needs.push_back(RadioButtonWidth(args_.font, WindowText(button)));
    const Place& group = args_.place;
    const std::vector<Span> columns = RadioColumns(needs, group.width - 2 * layout::kRadioInset);
    for (std::size_t i = 0; i < buttons_.size(); ++i) {
        MoveWindow(buttons_[i], group.x + layout::kRadioInset + columns[i].left,
                   group.y + layout::kRadioTop, columns[i].width, layout::kRadioHeight, TRUE);
    }
}

void RadioGroup::OnCommand(int code, HWND from) {
    if (code != BN_CLICKED) return;
    for (std::size_t i = 0; i < buttons_.size(); ++i) {
        if (buttons_[i] == from) group_.UserSelect(static_cast<int>(i));
    }
    Mirror();
}

void RadioGroup::MirrorState() {
    SetWindowTextIfChanged(Handle(), group_.Caption());
    const int chosen = group_.ItemIndex();
    bool textsChanged = false;
    for (std::size_t i = 0; i < buttons_.size(); ++i) {
        const int index = static_cast<int>(i);
        if (index < static_cast<int>(group_.Items().size()) &&
            WindowText(buttons_[i]) != group_.Items()[i]) {
            SetWindowTextA(buttons_[i], group_.Items()[i].c_str());
            textsChanged = true;
        }
        SendMessageA(buttons_[i], BM_SETCHECK, index == chosen ? BST_CHECKED : BST_UNCHECKED, 0);
        // Tab enters the group at its chosen button (the first when none is chosen), as in a
        // dialog; the arrow keys reach the others.
        const bool stop = index == (chosen < 0 ? 0 : chosen);
        LONG_PTR style = GetWindowLongPtrA(buttons_[i], GWL_STYLE);
        style = stop ? (style | WS_TABSTOP) : (style & ~static_cast<LONG_PTR>(WS_TABSTOP));
        SetWindowLongPtrA(buttons_[i], GWL_STYLE, style);
    }
    if (textsChanged) PlaceButtons();
}

}  // namespace zorvi::editor::win32
