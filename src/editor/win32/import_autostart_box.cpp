#include "editor/win32/import_autostart_box.h"

#include <commctrl.h>

#include <algorithm>
#include <cstdint>
#include <cstring>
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
    std::vector<int> needed;  // the list's columns' widths for their longest texts
    bool measuring = false;   // the columns ask for their whole texts, to find those widths

    INT_PTR OnDialogMessage(HWND box, UINT message, WPARAM wParam, LPARAM lParam);
};

constexpr int kColumns = 3;  // the name, the program, where the entry comes from

void AddColumn(HWND list, int column, int width) {
    LVCOLUMNA lvColumn{};
    lvColumn.mask = LVCF_WIDTH;
    lvColumn.cx = width;
    SendMessageA(list, LVM_INSERTCOLUMNA, static_cast<WPARAM>(column),
                 reinterpret_cast<LPARAM>(&lvColumn));
}

// text: the cell's own, or LPSTR_TEXTCALLBACKA for one asked for when shown.
void SetCell(HWND list, int row, int column, LPSTR text) {
    LVITEMA item{};
    item.mask = LVIF_TEXT;
    item.iItem = row;
    item.iSubItem = column;
    item.pszText = text;
    SendMessageA(list, column == 0 ? LVM_INSERTITEMA : LVM_SETITEMTEXTA,
                 column == 0 ? 0 : static_cast<WPARAM>(row), reinterpret_cast<LPARAM>(&item));
}

void FillList(HWND list, const TAutostartChoice& choice) {
    // Label tips show a cut text whole under the pointer.
    const DWORD extended = LVS_EX_CHECKBOXES | LVS_EX_FULLROWSELECT | LVS_EX_LABELTIP;
    SendMessageA(list, LVM_SETEXTENDEDLISTVIEWSTYLE, extended, extended);
    for (int column = 0; column < kColumns; ++column) AddColumn(list, column, 100);
    int row = 0;
    for (const TAutostartChoice::Entry& entry : choice.Entries) {
        // The program and the source are asked for when shown, shortened in the middle to fit
        // their column, so that a path keeps its program's or entry's name at its end.
        std::string name = entry.Name;
        SetCell(list, row, 0, name.data());
        SetCell(list, row, 1, LPSTR_TEXTCALLBACKA);
        SetCell(list, row, 2, LPSTR_TEXTCALLBACKA);
        ListView_SetCheckState(list, row, entry.Chosen ? TRUE : FALSE);
        ++row;
    }
    if (row > 0) {
        ListView_SetItemState(list, 0, LVIS_FOCUSED | LVIS_SELECTED, LVIS_FOCUSED | LVIS_SELECTED);
    }
}

// The text as wide as width at most: whole, or with "..." for a middle part, keeping a third of
// what fits from its start and the rest from its end.
std::string MiddleShortened(HWND list, HFONT font, const std::string& text, int width) {
    HDC dc = GetDC(list);
    const HGDIOBJ old = SelectObject(dc, font);
    const auto fits = [&](const std::string& candidate) {
        SIZE size{};
        GetTextExtentPoint32A(dc, candidate.c_str(), static_cast<int>(candidate.size()), &size);
        return size.cx <= width;
    };
    const auto shortened = [&](std::size_t keep) {
        const std::size_t head = keep / 3;
        return text.substr(0, head) + "..." + text.substr(text.size() - (keep - head));
    };
    std::string result = text;
    if (!fits(text)) {
        std::size_t low = 0;  // the most characters kept that still fit
        std::size_t high = text.size();
        while (low + 1 < high) {
            const std::size_t middle = (low + high) / 2;
            (fits(shortened(middle)) ? low : high) = middle;
        }
        result = shortened(low);
    }
    SelectObject(dc, old);
    ReleaseDC(list, dc);
    return result;
}

void AnswerText(const ImportState& state, NMLVDISPINFOA& info) {
    const std::size_t row = static_cast<std::size_t>(info.item.iItem);
    if ((info.item.mask & LVIF_TEXT) == 0 || row >= state.choice.Entries.size() ||
        info.item.cchTextMax <= 0) {
        return;
    }
    const TAutostartChoice::Entry& entry = state.choice.Entries[row];
    std::string text = info.item.iSubItem == 1 ? entry.Program : entry.Source;
    if (!state.measuring) {
        // The list draws its texts 6 pixels in from either side of the column.
        const int width = ListView_GetColumnWidth(info.hdr.hwndFrom, info.item.iSubItem) - 12;
        text = MiddleShortened(info.hdr.hwndFrom, state.font, text, width);
    }
    const std::size_t room = static_cast<std::size_t>(info.item.cchTextMax) - 1;
    text.resize(std::min(text.size(), room));
    std::memcpy(info.item.pszText, text.c_str(), text.size() + 1);
}

// Each column's width for its longest text (the first with its tick box).
std::vector<int> NeededWidths(HWND list) {
    std::vector<int> widths;
    for (int column = 0; column < kColumns; ++column) {
        ListView_SetColumnWidth(list, column, LVSCW_AUTOSIZE);
        widths.push_back(ListView_GetColumnWidth(list, column));
    }
    return widths;
}

// The columns share the list's inner width, so that nothing needs scrolling sideways: each gets
// what its texts need when all fit; otherwise the name keeps up to a third and the program and
// the source share the rest in proportion to their needs, cut with an ellipsis.
void FitColumns(HWND list, const std::vector<int>& needed) {
    RECT inner{};
    GetClientRect(list, &inner);
    const int room = inner.right - inner.left;
    int total = 0;
    for (const int width : needed) total += width;
    std::vector<int> widths = needed;
    if (total > room) {
        widths[0] = std::min(needed[0], room / 3);
        const int rest = room - widths[0];
        const int restNeeded = std::max(1, needed[1] + needed[2]);
        widths[1] = std::max(40, rest * needed[1] / restNeeded);
        widths[2] = std::max(40, rest - widths[1]);
    } else {
        widths[kColumns - 1] += room - total;  // the last column takes the slack
    }
    for (int column = 0; column < kColumns; ++column) {
        ListView_SetColumnWidth(list, column, widths[static_cast<std::size_t>(column)]);
    }
}

void BuildBox(HWND box, const ImportState& state) {
    HWND list = AddDialogChild(
        box, state.font, WC_LISTVIEWA, {}, kIdImportList, layout::ImportList,
        WS_TABSTOP | WS_GROUP | LVS_REPORT | LVS_NOCOLUMNHEADER | LVS_SINGLESEL | LVS_SHOWSELALWAYS,
        WS_EX_CLIENTEDGE);
    FillList(list, state.choice);
    AddDialogChild(box, state.font, "BUTTON", state.choice.TurnOffCaption, kIdImportTurnOff,
                   layout::ImportTurnOff, WS_TABSTOP | WS_GROUP | BS_AUTOCHECKBOX);
    CheckDlgButton(box, kIdImportTurnOff, state.choice.TurnOff ? BST_CHECKED : BST_UNCHECKED);
    // IDOK and IDCANCEL, so that Enter and Esc work as in every dialog.
    AddDialogChild(box, state.font, "BUTTON", state.choice.OkCaption, IDOK, layout::ImportOk,
                   WS_TABSTOP | WS_GROUP | BS_DEFPUSHBUTTON);
    AddDialogChild(box, state.font, "BUTTON", state.choice.CancelCaption, IDCANCEL,
                   layout::ImportCancel, WS_TABSTOP | WS_GROUP);
}

// The controls placed for the box's client size: the buttons at the bottom right, the tick box
// above them, the list filling the rest.
void LayOut(HWND box, const std::vector<int>& needed) {
    RECT client{};
    GetClientRect(box, &client);
    const int width = client.right;
    const int height = client.bottom;
    const int margin = layout::kImportMargin;
    const int buttonsTop = height - margin - layout::ImportOk.height;
    const int turnOffTop = buttonsTop - 14 - layout::ImportTurnOff.height;
    const auto place = [&](int id, int x, int y, int w, int h) {
        SetWindowPos(GetDlgItem(box, id), nullptr, x, y, w, h, SWP_NOZORDER | SWP_NOACTIVATE);
    };
    place(IDCANCEL, width - margin - layout::ImportCancel.width, buttonsTop,
          layout::ImportCancel.width, layout::ImportCancel.height);
    place(IDOK, width - margin - layout::ImportCancel.width - 6 - layout::ImportOk.width,
          buttonsTop, layout::ImportOk.width, layout::ImportOk.height);
    place(kIdImportTurnOff, margin, turnOffTop, width - 2 * margin, layout::ImportTurnOff.height);
    place(kIdImportList, margin, margin, width - 2 * margin, turnOffTop - 8 - margin);
    FitColumns(GetDlgItem(box, kIdImportList), needed);
}

// Centred on the owner, as the dialog manager would place a DS_CENTER box; as wide as the texts
// need, between the designed width and what the work area allows.
void PlaceBox(HWND box, const std::vector<int>& needed) {
    RECT work{};
    SystemParametersInfoA(SPI_GETWORKAREA, 0, &work, 0);
    int textWidth = 2 * layout::kImportMargin + GetSystemMetrics(SM_CXVSCROLL) + 8;
    for (const int width : needed) textWidth += width;
    const int clientWidth = std::clamp(
        textWidth, layout::kImportWidth,
        std::max(layout::kImportWidth,
                 std::min<int>(layout::kImportMaxFirstWidth, work.right - work.left - 40)));
    PlaceOnOwner(box, clientWidth, layout::kImportHeight);
}

void ReadChoice(HWND box, TAutostartChoice& choice) {
    HWND list = GetDlgItem(box, kIdImportList);
    for (std::size_t i = 0; i < choice.Entries.size(); ++i) {
        choice.Entries[i].Chosen = ListView_GetCheckState(list, static_cast<int>(i)) != 0;
    }
    choice.TurnOff = IsDlgButtonChecked(box, kIdImportTurnOff) == BST_CHECKED;
}

INT_PTR ImportState::OnDialogMessage(HWND box, UINT message, WPARAM wParam, LPARAM lParam) {
    switch (message) {
        case WM_INITDIALOG:
            // Resizable, so that long programs and places can be read whole.
            MakeResizable(box);
            BuildBox(box, *this);
            measuring = true;
            needed = NeededWidths(GetDlgItem(box, kIdImportList));
            measuring = false;
            PlaceBox(box, needed);
            LayOut(box, needed);
            SetFocus(GetDlgItem(box, kIdImportList));
            return FALSE;  // the focus is set
        case WM_SIZE:
            if (!needed.empty()) LayOut(box, needed);
            return TRUE;
        case WM_NOTIFY: {
            auto* header = reinterpret_cast<NMHDR*>(lParam);
            if (header->idFrom == kIdImportList && header->code == LVN_GETDISPINFOA) {
                AnswerText(*this, *reinterpret_cast<NMLVDISPINFOA*>(lParam));
                return TRUE;
            }
            return FALSE;
        }
        case WM_GETMINMAXINFO: {
            const SIZE least = FrameFor(box, layout::kImportWidth, layout::kImportHeight);
            auto* limits = reinterpret_cast<MINMAXINFO*>(lParam);
            limits->ptMinTrackSize = {least.cx, least.cy};
            return TRUE;
        }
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
    ImportState state{font, answer, {}, false};
    const std::vector<std::uint16_t> words = EmptyDialogTemplate(choice.Caption);
    const INT_PTR result = DialogBoxIndirectParamA(
        GetModuleHandleA(nullptr), reinterpret_cast<const DLGTEMPLATE*>(words.data()), owner,
        BoundDialogProc<ImportState>, reinterpret_cast<LPARAM>(&state));
    if (result != IDOK) return false;
    choice = std::move(answer);
    return true;
}

}  // namespace zorvi::editor::win32
