// Labels, edits and the up-down controls beside the number edits.
#include "editor/win32/native_control.h"

#include <commctrl.h>

namespace zorvi::editor::win32 {

Label::Label(TLabel& model, const ControlArgs& args, DWORD align) : NativeControl(model) {
    ControlArgs label = args;
    // SS_NOTIFY lets the label receive the mouse, so its hint can show.
    label.style |= align | SS_NOTIFY;
    Attach(CreateChild("STATIC", model.Caption(), label));
}

void Label::MirrorState() { SetWindowTextIfChanged(Handle(), Model().Caption()); }

EditBox::EditBox(TEdit& model, const ControlArgs& args) : NativeControl(model), edit_(model) {
    ControlArgs edit = args;
    edit.style |= WS_TABSTOP | WS_GROUP | ES_AUTOHSCROLL;
    edit.exStyle |= WS_EX_CLIENTEDGE;
    HWND hwnd = CreateChild("EDIT", model.Text(), edit);
    // The edits take any length of text: paths and parameters are never cut.
    SendMessageA(hwnd, EM_SETLIMITTEXT, 0, 0);
    Attach(hwnd);
}

void EditBox::OnCommand(int code, HWND) {
    if (code != EN_CHANGE) return;
    edit_.UserEdit(WindowText(Handle()));
    Mirror();
}

void EditBox::MirrorState() { SetWindowTextIfChanged(Handle(), edit_.Text()); }

UpDown::UpDown(TUpDown& model, HWND buddy, const ControlArgs& args)
    : NativeControl(model), upDown_(model) {
    ControlArgs upDown = args;
    upDown.style |= UDS_SETBUDDYINT | UDS_ARROWKEYS;
    HWND hwnd = CreateChild(UPDOWN_CLASSA, {}, upDown);
    SendMessageA(hwnd, UDM_SETBUDDY, reinterpret_cast<WPARAM>(buddy), 0);
    SendMessageA(hwnd, UDM_SETRANGE32, static_cast<WPARAM>(model.Min()),
                 static_cast<LPARAM>(model.Max()));
    UDACCEL step{0, static_cast<UINT>(model.Increment())};
    SendMessageA(hwnd, UDM_SETACCEL, 1, reinterpret_cast<LPARAM>(&step));
    // UDM_SETBUDDY may move the up-down; it stands where the window was designed to have it.
    MoveWindow(hwnd, args.place.x, args.place.y, args.place.width, args.place.height, FALSE);
    Attach(hwnd);
}

bool UpDown::OnNotify(const NMHDR& header, LRESULT& result) {
    if (header.code != UDN_DELTAPOS) return false;
    const auto& change = reinterpret_cast<const NMUPDOWN&>(header);
    if (change.iDelta > 0) {
        upDown_.UserArrowUp();
    } else if (change.iDelta < 0) {
        upDown_.UserArrowDown();
    }
    result = 1;  // the model has stepped; the control does not step again
    return true;
}

}  // namespace zorvi::editor::win32
