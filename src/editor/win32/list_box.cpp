/*
 * Shows a TListBox model in a native LISTBOX and passes the user's choice back to it. The model
 * holds the truth: OnCommand hands it a new selection and then mirrors, and MirrorState brings the
 * window's lines and selection in step with it. shown_ is a copy of the lines the window has, so a
 * mirror without changes touches no line.
 */
#include "editor/win32/native_control.h"

namespace zorvi::editor::win32 {

ListBox::ListBox(TListBox& model, const ControlArgs& args, int itemHeight)
    : NativeControl(model), listBox_(model) {
    ControlArgs list = args;
    list.style |= WS_TABSTOP | WS_GROUP | WS_VSCROLL | LBS_NOTIFY | LBS_NOINTEGRALHEIGHT;
    list.exStyle |= WS_EX_CLIENTEDGE;
    HWND hwnd = CreateChild("LISTBOX", {}, list);
    SendMessageA(hwnd, LB_SETITEMHEIGHT, 0, itemHeight);
    Attach(hwnd);
}

void ListBox::OnCommand(int code, HWND) {
    if (code != LBN_SELCHANGE) return;
    const auto index = static_cast<int>(SendMessageA(Handle(), LB_GETCURSEL, 0, 0));
    listBox_.UserSelect(index);
    Mirror();
}

void ListBox::MirrorState() {
    HWND hwnd = Handle();
    const std::vector<std::string>& items = listBox_.Items();
    if (items.size() != shown_.size()) {
        SendMessageA(hwnd, WM_SETREDRAW, FALSE, 0);
        SendMessageA(hwnd, LB_RESETCONTENT, 0, 0);
        for (const std::string& item : items) {
            SendMessageA(hwnd, LB_ADDSTRING, 0, reinterpret_cast<LPARAM>(item.c_str()));
        }
        SendMessageA(hwnd, WM_SETREDRAW, TRUE, 0);
        InvalidateRect(hwnd, nullptr, TRUE);
        shown_ = items;
    } else {
        // A rename or a move changes a line or two; only those are replaced.
        for (std::size_t i = 0; i < items.size(); ++i) {
            if (items[i] == shown_[i]) continue;
            const auto index = static_cast<WPARAM>(i);
            // A list box has no message to change a line's text, hence the delete and insert at
            // the same index.
            SendMessageA(hwnd, LB_DELETESTRING, index, 0);
            SendMessageA(hwnd, LB_INSERTSTRING, index, reinterpret_cast<LPARAM>(items[i].c_str()));
            shown_[i] = items[i];
        }
    }
    // Deleting the selected line clears the native selection, so this comes after the text
    // changes. With nothing selected LB_GETCURSEL gives -1, and setting -1 clears the selection.
    if (SendMessageA(hwnd, LB_GETCURSEL, 0, 0) != listBox_.ItemIndex()) {
        SendMessageA(hwnd, LB_SETCURSEL, static_cast<WPARAM>(listBox_.ItemIndex()), 0);
    }
}

}  // namespace zorvi::editor::win32
