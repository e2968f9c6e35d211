#include "editor/win32/import_autostart_box.h"

#include <commctrl.h>

#include <cstdint>
#include <string>
#include <vector>

#include "editor/win32/control_ids.h"
#include "editor/win32/dialog_template.h"
#include "editor/win32/layout.h"
#include "editor/win32/native_control.h"
#include "editor/win32/top_level_window.h"

namespace zorvi::editor::win32 {

namespace {

struct ImportState {
    HFONT font;
    TAutostartChoice& choice;

    INT_PTR OnDialogMessage(HWND box, UINT message, WPARAM wParam, LPARAM lParam);
};

HWND AddChild(HWND box, HFONT font, const char* className, const std::string& text, int id,
              Place place, DWORD style, DWORD exStyle = 0) {
    ControlArgs args;
    args.parent = box;
    args.id = id;
    args.place = place;
    args.style = style;
    args.exStyle = exStyle;
    args.font = font;
    return CreateChild(className, text, args);
}

void AddColumn(HWND list, int column, int width) {
    LVCOLUMNA lvColumn{};
    lvColumn.mask = LVCF_WIDTH;
    lvColumn.cx = width;
    SendMessageA(list, LVM_INSERTCOLUMNA, static_cast<WPARAM>(column),
                 reinterpret_cast<LPARAM>(&lvColumn));
}

void FillList(HWND list, const TAutostartChoice& choice) {
    SendMessageA(list, LVM_SETEXTENDEDLISTVIEWSTYLE, LVS_EX_CHECKBOXES | LVS_EX_FULLROWSELECT,
                 LVS_EX_CHECKBOXES | LVS_EX_FULLROWSELECT);
    AddColumn(list, 0, layout::kImportNameColumn);
    AddColumn(list, 1, layout::ImportList.width - layout::kImportNameColumn);
    int row = 0;
    for (const TAutostartChoice::Entry& entry : choice.Entries) {
        std::string name = entry.Name;
        std::string where = entry.Program + "  (" + entry.Source + ")";
        LVITEMA item{};
        item.mask = LVIF_TEXT;
        item.iItem = row;
        item.pszText = name.data();
        SendMessageA(list, LVM_INSERTITEMA, 0, reinterpret_cast<LPARAM>(&item));
        item.iSubItem = 1;
        item.pszText = where.data();
        SendMessageA(list, LVM_SETITEMTEXTA, static_cast<WPARAM>(row),
                     reinterpret_cast<LPARAM>(&item));
        ListView_SetCheckState(list, row, entry.Chosen ? TRUE : FALSE);
        ++row;
    }
    // Each column as wide as its longest text, at least as designed: a long path scrolls rather
    // than being cut.
    const int designed[] = {layout::kImportNameColumn,
                            layout::ImportList.width - layout::kImportNameColumn - 24};
    for (int column = 0; column < 2; ++column) {
        ListView_SetColumnWidth(list, column, LVSCW_AUTOSIZE);
        if (ListView_GetColumnWidth(list, column) < designed[column]) {
            ListView_SetColumnWidth(list, column, designed[column]);
        }
    }
    if (row > 0) {
        ListView_SetItemState(list, 0, LVIS_FOCUSED | LVIS_SELECTED, LVIS_FOCUSED | LVIS_SELECTED);
    }
}

void BuildBox(HWND box, const ImportState& state) {
    HWND list = AddChild(
        box, state.font, WC_LISTVIEWA, {}, kIdImportList, layout::ImportList,
        WS_TABSTOP | WS_GROUP | LVS_REPORT | LVS_NOCOLUMNHEADER | LVS_SINGLESEL | LVS_SHOWSELALWAYS,
        WS_EX_CLIENTEDGE);
    FillList(list, state.choice);
    AddChild(box, state.font, "BUTTON", state.choice.TurnOffCaption, kIdImportTurnOff,
             layout::ImportTurnOff, WS_TABSTOP | WS_GROUP | BS_AUTOCHECKBOX);
    CheckDlgButton(box, kIdImportTurnOff, state.choice.TurnOff ? BST_CHECKED : BST_UNCHECKED);
    // IDOK and IDCANCEL, so that Enter and Esc work as in every dialog.
    AddChild(box, state.font, "BUTTON", state.choice.OkCaption, IDOK, layout::ImportOk,
             WS_TABSTOP | WS_GROUP | BS_DEFPUSHBUTTON);
    AddChild(box, state.font, "BUTTON", state.choice.CancelCaption, IDCANCEL, layout::ImportCancel,
             WS_TABSTOP | WS_GROUP);
}

// Centred on the owner, as the dialog manager would place a DS_CENTER box.
void PlaceBox(HWND box) {
    RECT frame{0, 0, layout::kImportWidth, layout::kImportHeight};
    AdjustWindowRectEx(&frame, static_cast<DWORD>(GetWindowLongPtrA(box, GWL_STYLE)), FALSE,
                       static_cast<DWORD>(GetWindowLongPtrA(box, GWL_EXSTYLE)));
    const int width = frame.right - frame.left;
    const int height = frame.bottom - frame.top;
    RECT owner{};
    HWND parent = GetWindow(box, GW_OWNER);
    if (!parent || !GetWindowRect(parent, &owner)) {
        SystemParametersInfoA(SPI_GETWORKAREA, 0, &owner, 0);
    }
    const int x = owner.left + (owner.right - owner.left - width) / 2;
    const int y = owner.top + (owner.bottom - owner.top - height) / 2;
    SetWindowPos(box, nullptr, x > 0 ? x : 0, y > 0 ? y : 0, width, height, SWP_NOZORDER);
}

void ReadChoice(HWND box, TAutostartChoice& choice) {
    HWND list = GetDlgItem(box, kIdImportList);
    for (std::size_t i = 0; i < choice.Entries.size(); ++i) {
        choice.Entries[i].Chosen = ListView_GetCheckState(list, static_cast<int>(i)) != 0;
    }
    choice.TurnOff = IsDlgButtonChecked(box, kIdImportTurnOff) == BST_CHECKED;
}

INT_PTR ImportState::OnDialogMessage(HWND box, UINT message, WPARAM wParam, LPARAM) {
    switch (message) {
        case WM_INITDIALOG:
            BuildBox(box, *this);
            PlaceBox(box);
            SetFocus(GetDlgItem(box, kIdImportList));
            return FALSE;  // the focus is set
        case WM_COMMAND:
            if (LOWORD(wParam) == IDOK) {
                ReadChoice(box, choice);
                EndDialog(box, IDOK);
                return TRUE;
            }
            if (LOWORD(wParam) == IDCANCEL) {
                EndDialog(box, IDCANCEL);
                return TRUE;
            }
            return FALSE;
        default: return FALSE;
    }
}

}  // namespace

bool ChooseAutostartEntriesBox(HWND owner, HFONT font, TAutostartChoice& choice) {
    TAutostartChoice answer = choice;
    ImportState state{font, answer};
    const std::vector<std::uint16_t> words = EmptyDialogTemplate(choice.Caption);
    const INT_PTR result = DialogBoxIndirectParamA(
        GetModuleHandleA(nullptr), reinterpret_cast<const DLGTEMPLATE*>(words.data()), owner,
        BoundDialogProc<ImportState>, reinterpret_cast<LPARAM>(&state));
    if (result != IDOK) return false;
    choice = std::move(answer);
    return true;
}

}  // namespace zorvi::editor::win32
