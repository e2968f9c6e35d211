/*
 * Shows a row of model buttons as a native tool bar and turns clicks into the model's UserClick.
 * Left clicks come in by command id through OnCommand, while right and middle clicks are caught by
 * the subclass procedure and found by position. In the other direction, each model's OnMirror hook
 * updates the enabled state of its native button. The hooks and the subclass hold pointers into
 * this object, so the destructor takes them back.
 */
#include "editor/win32/tool_bar.h"

#include <stdexcept>

#include "editor/win32/native_control.h"
#include "editor/win32/win32_host.h"

namespace zorvi::editor::win32 {

ToolBar::ToolBar(Win32Host& host, HWND parent, int id, Place place, HIMAGELIST images,
                 std::vector<Button> buttons)
    : host_(host), buttons_(std::move(buttons)) {
    ControlArgs args;
    args.parent = parent;
    args.id = id;
    args.place = place;
    args.style = TBSTYLE_FLAT | TBSTYLE_TOOLTIPS | CCS_NODIVIDER | CCS_NORESIZE |
                 CCS_NOPARENTALIGN | CCS_TOP;
    hwnd_ = CreateChild(TOOLBARCLASSNAMEA, {}, args);
    // The control must know the size of TBBUTTON before any button is added.
    SendMessageA(hwnd_, TB_BUTTONSTRUCTSIZE, sizeof(TBBUTTON), 0);
    SendMessageA(hwnd_, TB_SETIMAGELIST, 0, reinterpret_cast<LPARAM>(images));

    std::vector<TBBUTTON> native;
    // One native item per entry, separators included, so that a native index is also an index into
    // buttons_; MouseUp relies on this.
    for (const Button& button : buttons_) {
        TBBUTTON item{};
        if (button.model) {
            item.iBitmap = static_cast<int>(button.model->ImageIndex());
            item.idCommand = button.command;
            item.fsState = TBSTATE_ENABLED;
            item.fsStyle = BTNS_BUTTON;
        } else {
            // For a separator iBitmap is its width in pixels, so an entry without a model carries
            // that width in command.
            item.iBitmap = button.command;
            item.fsStyle = BTNS_SEP;
        }
        native.push_back(item);
    }
    SendMessageA(hwnd_, TB_ADDBUTTONSA, native.size(), reinterpret_cast<LPARAM>(native.data()));
    for (const Button& button : buttons_) {
        if (!button.model) continue;
        // The hook keeps a reference to the element, so buttons_ must not grow or be reordered
        // after this.
        button.model->OnMirror = [this, &button] { Mirror(button); };
        Mirror(button);
    }
    // The right and middle buttons' releases do not reach the parent on their own.
    SetWindowSubclass(hwnd_, Subclass, 1, reinterpret_cast<DWORD_PTR>(this));
}

ToolBar::~ToolBar() {
    for (const Button& button : buttons_) {
        if (button.model) button.model->OnMirror = nullptr;
    }
    // The window may already have gone with its parent. The procedure and the id 1 must match
    // those given to SetWindowSubclass.
    if (IsWindow(hwnd_)) RemoveWindowSubclass(hwnd_, Subclass, 1);
}

const ToolBar::Button* ToolBar::Find(int command) const {
    for (const Button& button : buttons_) {
        // Separators are passed over, as their command is a width: one 8 pixels wide must not
        // answer to command 8.
        if (button.model && button.command == command) return &button;
    }
    return nullptr;
}

bool ToolBar::OnCommand(int command) {
    const Button* button = Find(command);
    if (!button) return false;
    button->model->UserClick(TMouseButton::Left);
    return true;
}

const std::string* ToolBar::Hint(int command) const {
    const Button* button = Find(command);
    return button ? &button->model->Hint() : nullptr;
}

void ToolBar::Mirror(const Button& button) {
    SendMessageA(hwnd_, TB_ENABLEBUTTON, static_cast<WPARAM>(button.command),
                 MAKELPARAM(button.model->Enabled() ? TRUE : FALSE, 0));
}

void ToolBar::MouseUp(LPARAM position, TMouseButton mouseButton) {
    // The coordinates are signed: 0xFFFE means -2, just outside the bar, not 65534.
    POINT point{static_cast<short>(LOWORD(position)), static_cast<short>(HIWORD(position))};
    const auto index =
        static_cast<int>(SendMessageA(hwnd_, TB_HITTEST, 0, reinterpret_cast<LPARAM>(&point)));
    // The hit test gives a negative number when the point is on no button, as on a separator.
    if (index < 0 || index >= static_cast<int>(buttons_.size())) return;
    if (TToolButton* model = buttons_[static_cast<std::size_t>(index)].model) {
        model->UserClick(mouseButton);
    }
}

LRESULT CALLBACK ToolBar::Subclass(HWND hwnd, UINT message, WPARAM wParam, LPARAM lParam, UINT_PTR,
                                   DWORD_PTR self) {
    auto* bar = reinterpret_cast<ToolBar*>(self);
    if (message == WM_RBUTTONUP || message == WM_MBUTTONUP) {
        const TMouseButton button =
            message == WM_RBUTTONUP ? TMouseButton::Right : TMouseButton::Middle;
        // The window's own handling first, so that the tool bar's state is settled.
        const LRESULT result = DefSubclassProc(hwnd, message, wParam, lParam);
        Guarded(bar->host_, [&] { bar->MouseUp(lParam, button); });
        return result;
    }
    return DefSubclassProc(hwnd, message, wParam, lParam);
}

}  // namespace zorvi::editor::win32
