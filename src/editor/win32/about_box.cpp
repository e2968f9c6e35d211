/*
 * Shows a modal box built in code: an empty dialog template is opened, and its controls are added
 * when WM_INITDIALOG arrives. ShowAboutBox keeps the state on its stack and passes its address as
 * the dialog's parameter, from where the messages reach OnDialogMessage. That handler fills the
 * box, sizes it, sets the focus and ends the dialog.
 */
#include "editor/win32/about_box.h"

#include <cstdint>
#include <string>
#include <vector>

#include "editor/win32/control_ids.h"
#include "editor/win32/dialog_template.h"
#include "editor/win32/handles.h"
#include "editor/win32/layout.h"
#include "editor/win32/native_control.h"
#include "editor/win32/top_level_window.h"

namespace zorvi::editor::win32 {

namespace {

// What the box is built from, and the picture it shows while it is open.
struct AboutState {
    HFONT font;
    const TAboutContent& about;
    // Held here because the picture control only borrows the handle; it must outlive the control.
    UniqueIcon icon;

    INT_PTR OnDialogMessage(HWND box, UINT message, WPARAM wParam, LPARAM lParam);
};

// The multi-line edit breaks lines at "\r\n" only.
std::string WithWindowsLineEnds(const std::string& text) {
    std::string result;
    for (char c : text) {
        // Expects bare "\n" in the text: "a\nb" becomes "a\r\nb".
        if (c == '\n') result += '\r';
        result += c;
    }
    return result;
}

// The order of the calls is the tab order, so moving one changes how the keyboard walks the box.
void BuildBox(HWND box, AboutState& state) {
    HFONT font = state.font;
    const TAboutContent& about = state.about;
    // OK comes first in the tab order and is the default button.
    AddDialogChild(box, font, "BUTTON", about.CloseCaption.c_str(), kIdAboutClose, layout::BClose,
                   WS_TABSTOP | WS_GROUP | BS_DEFPUSHBUTTON);
    AddDialogChild(box, font, "STATIC", about.Name.c_str(), -1, layout::Label1, SS_LEFT);
    AddDialogChild(box, font, "STATIC", about.ProgramField.Label.c_str(), -1, layout::Label3,
                   SS_LEFT);
    AddDialogChild(box, font, "EDIT", about.ProgramField.Value.c_str(), kIdAboutEdit2,
                   layout::Edit2, WS_TABSTOP | ES_READONLY | ES_AUTOHSCROLL, WS_EX_CLIENTEDGE);
    AddDialogChild(box, font, "STATIC", about.ListsField.Label.c_str(), -1, layout::Label2,
                   SS_LEFT);
    AddDialogChild(box, font, "EDIT", about.ListsField.Value.c_str(), kIdAboutEdit1, layout::Edit1,
                   WS_TABSTOP | ES_READONLY | ES_AUTOHSCROLL, WS_EX_CLIENTEDGE);
    AddDialogChild(box, font, "EDIT", WithWindowsLineEnds(about.Text).c_str(), kIdAboutMemo1,
                   layout::Memo1, WS_TABSTOP | WS_VSCROLL | ES_READONLY | ES_MULTILINE,
                   WS_EX_CLIENTEDGE);

    ControlArgs picture;
    picture.parent = box;
    picture.id = -1;
    picture.place = layout::IZorvi;
    picture.style = SS_ICON | SS_CENTERIMAGE;
    HWND image = CreateChild("STATIC", {}, picture);
    state.icon = LoadIconResource("MAINICON", 32);
    SendMessageA(image, STM_SETICON, reinterpret_cast<WPARAM>(state.icon.get()), 0);
    // A static control can take on the size of the icon it is given, so the place from the layout
    // is set again afterwards.
    MoveWindow(image, layout::IZorvi.x, layout::IZorvi.y, layout::IZorvi.width,
               layout::IZorvi.height, FALSE);
}

void PlaceBox(HWND box) {
    // The layout's width and height are for the client area; the call grows the rectangle by the
    // frame and caption. Its left and top turn negative, so the outer size is a difference: -3 to
    // 303 is 306 wide for a client width of 300.
    RECT frame{0, 0, layout::kAboutWidth, layout::kAboutHeight};
    AdjustWindowRectEx(&frame, static_cast<DWORD>(GetWindowLongPtrA(box, GWL_STYLE)), FALSE,
                       static_cast<DWORD>(GetWindowLongPtrA(box, GWL_EXSTYLE)));
    SetWindowPos(box, nullptr, layout::kAboutLeft, layout::kAboutTop, frame.right - frame.left,
                 frame.bottom - frame.top, SWP_NOZORDER);
}

INT_PTR AboutState::OnDialogMessage(HWND box, UINT message, WPARAM wParam, LPARAM) {
    switch (message) {
        case WM_INITDIALOG:
            BuildBox(box, *this);
            PlaceBox(box);
            SetFocus(GetDlgItem(box, kIdAboutClose));
            // TRUE would let the dialog manager choose the focus itself.
            return FALSE;  // the focus is set
        case WM_COMMAND:
            // Escape and the close box arrive as IDCANCEL, so they end the box just as the button
            // does.
            if (LOWORD(wParam) == kIdAboutClose || LOWORD(wParam) == IDOK ||
                LOWORD(wParam) == IDCANCEL) {
                EndDialog(box, IDOK);
                return TRUE;
            }
            return FALSE;
        default: return FALSE;
    }
}

}  // namespace

// Returns only once the box is closed, so the local state and template, and the caller's about
// that state refers to, stay valid for as long as the dialog uses them.
void ShowAboutBox(HWND owner, HFONT font, const TAboutContent& about) {
    AboutState state{font, about, nullptr};
    const std::vector<std::uint16_t> words = EmptyDialogTemplate(about.Caption);
    DialogBoxIndirectParamA(GetModuleHandleA(nullptr),
                            reinterpret_cast<const DLGTEMPLATE*>(words.data()), owner,
                            BoundDialogProc<AboutState>, reinterpret_cast<LPARAM>(&state));
}

}  // namespace zorvi::editor::win32
