/*
 * Builds and runs the modal box that edits a TMoreChoice. ChooseMoreSettingsBox gives a working
 * copy to a MoreState, whose OnDialogMessage receives the dialog's messages. On WM_INITDIALOG the
 * texts are measured, the controls are made from those widths, and the box is placed last. OK
 * reads the controls back into the copy, which replaces the caller's choice only once the dialog
 * has ended with IDOK. Making, following and reading the lines share one numbering: line i has its
 * check box at the tick base plus i and its edit, if it has one, at the field base plus i.
 */
#include "editor/win32/more_box.h"

#include <algorithm>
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

using namespace layout;

constexpr int kBoxWidth = 13;  // a check box's box at 96 dots per inch
constexpr int kBoxGap = 6;     // from the box to its text, with room for the focus frame

// What one showing of the box works on. It lives on the stack of ChooseMoreSettingsBox, which
// outlasts the modal loop; choice refers to the working copy there, and the font stays the
// caller's.
struct MoreState {
    HFONT font;
    TMoreChoice& choice;

    INT_PTR OnDialogMessage(HWND box, UINT message, WPARAM wParam, LPARAM lParam);
};

// The widths of the box's parts, measured in its font.
struct Widths {
    int plainTick = 0;  // a check box without a field, the widest
    int fieldTick = 0;  // a check box with a field beside it, the widest
    int timeoutLabel = 0;
    int group = 0;  // a group's inner width
    int client = 0;
};

// DT_CALCRECT measures without drawing, and as extent starts at 0 its right edge is the width. An
// "&" that marks a letter adds nothing.
int TextWidth(HDC dc, const std::string& text) {
    RECT extent{0, 0, 0, 0};
    DrawTextA(dc, text.c_str(), -1, &extent, DT_CALCRECT | DT_SINGLELINE);
    return extent.right;
}

// Runs before any control exists, so it measures on the screen's DC with the font the controls
// will get.
Widths Measure(HFONT font, const TMoreChoice& choice) {
    HDC dc = GetDC(nullptr);
    const HGDIOBJ old = SelectObject(dc, font);
    Widths widths;
    for (const auto* ticks : {&choice.StartWhen, &choice.OnlyIf}) {
        for (const TConditionTick& tick : *ticks) {
            // The two kinds are kept apart because only a tick with a field shares its line with
            // an edit. A caption 80 pixels wide counts as 13 + 6 + 80 + 4 = 103.
            int& widest = tick.TakesArgument ? widths.fieldTick : widths.plainTick;
            widest = std::max(widest, kBoxWidth + kBoxGap + TextWidth(dc, tick.Caption) + 4);
        }
    }
    widths.timeoutLabel = TextWidth(dc, choice.TimeoutCaption) + 2;
    int titles = 0;
    for (const std::string* title : {&choice.StartWhenTitle, &choice.OnlyIfTitle}) {
        titles = std::max(titles, TextWidth(dc, *title) + 8);
    }
    SelectObject(dc, old);
    ReleaseDC(nullptr, dc);
    // The timeout line stands between the groups, not inside one. It starts at their inner left
    // edge but may run to their outer right edge, so one inset is taken off its need.
    widths.group =
        std::max({widths.plainTick, widths.fieldTick + 6 + kMoreFieldWidth,
                  widths.timeoutLabel + 6 + kMoreTimeoutWidth - kMoreGroupInset, titles});
    // Short texts must still leave room for both buttons, the gap of 6 between them and the
    // margins.
    widths.client = std::max(widths.group + 2 * kMoreGroupInset + 2 * kMoreMargin,
                             2 * kMoreButtonWidth + 6 + 2 * kMoreMargin);
    return widths;
}

// A group box and its lines from top; the top of what comes after it.
int AddGroup(HWND box, HFONT font, const Widths& widths, int top, const std::string& title,
             int groupId, const std::vector<TConditionTick>& ticks, int tickIds, int fieldIds) {
    const int height = kMoreGroupTop + static_cast<int>(ticks.size()) * kMoreLine + 4;
    const int groupWidth = widths.group + 2 * kMoreGroupInset;
    AddDialogChild(box, font, "BUTTON", title, groupId, {kMoreMargin, top, groupWidth, height},
                   BS_GROUPBOX);
    const int left = kMoreMargin + kMoreGroupInset;
    int y = top + kMoreGroupTop;
    for (int i = 0; i < static_cast<int>(ticks.size()); ++i) {
        const TConditionTick& tick = ticks[static_cast<std::size_t>(i)];
        // A tick without a field may use the whole inner width. One with a field gets the shared
        // fieldTick width, so that the edits line up in a column.
        const int tickWidth = tick.TakesArgument ? widths.fieldTick : widths.group;
        AddDialogChild(box, font, "BUTTON", tick.Caption, tickIds + i, {left, y + 3, tickWidth, 17},
                       WS_TABSTOP | BS_AUTOCHECKBOX);
        CheckDlgButton(box, tickIds + i, tick.Ticked ? BST_CHECKED : BST_UNCHECKED);
        if (tick.TakesArgument) {
            // The edit fills the rest of the line: with an inner width of 300 and a fieldTick of
            // 100 it gets 300 - 100 - 6 = 194. Measure counted kMoreFieldWidth into the group, so
            // it is never narrower than that.
            const int fieldLeft = left + widths.fieldTick + 6;
            HWND field = AddDialogChild(box, font, "EDIT", tick.Argument, fieldIds + i,
                                        {fieldLeft, y + 1, left + widths.group - fieldLeft, 21},
                                        WS_TABSTOP | ES_AUTOHSCROLL, WS_EX_CLIENTEDGE);
            EnableWindow(field, tick.Ticked ? TRUE : FALSE);
        }
        y += kMoreLine;
    }
    return top + height;
}

// The controls in tab order, which is the order in which they are made; the box's client height.
int BuildBox(HWND box, const MoreState& state, const Widths& widths) {
    const TMoreChoice& choice = state.choice;
    int y = kMoreMargin;
    y = AddGroup(box, state.font, widths, y, choice.StartWhenTitle, kIdMoreStartWhen,
                 choice.StartWhen, kIdMoreStartWhenTick, kIdMoreStartWhenField);
    y += 6;
    const int left = kMoreMargin + kMoreGroupInset;
    AddDialogChild(box, state.font, "STATIC", choice.TimeoutCaption, kIdMoreTimeoutLabel,
                   {left, y + 4, widths.timeoutLabel, 13}, SS_LEFT);
    AddDialogChild(box, state.font, "EDIT", choice.Timeout, kIdMoreTimeout,
                   {left + widths.timeoutLabel + 6, y, kMoreTimeoutWidth, 21},
                   WS_TABSTOP | ES_AUTOHSCROLL, WS_EX_CLIENTEDGE);
    y += 21 + 8;
    y = AddGroup(box, state.font, widths, y, choice.OnlyIfTitle, kIdMoreOnlyIf, choice.OnlyIf,
                 kIdMoreOnlyIfTick, kIdMoreOnlyIfField);
    y += 12;
    // IDOK and IDCANCEL, so that Enter and Esc work as in every dialog.
    const int cancelLeft = widths.client - kMoreMargin - kMoreButtonWidth;
    // The buttons are placed from the right edge: Cancel ends at the margin and OK stands 6 to its
    // left.
    AddDialogChild(box, state.font, "BUTTON", choice.OkCaption, IDOK,
                   {cancelLeft - 6 - kMoreButtonWidth, y, kMoreButtonWidth, kMoreButtonHeight},
                   WS_TABSTOP | WS_GROUP | BS_DEFPUSHBUTTON);
    AddDialogChild(box, state.font, "BUTTON", choice.CancelCaption, IDCANCEL,
                   {cancelLeft, y, kMoreButtonWidth, kMoreButtonHeight}, WS_TABSTOP | WS_GROUP);
    return y + kMoreButtonHeight + kMoreMargin;
}

// Must run while the controls still exist. The argument is read whether or not its box is ticked,
// so a name typed earlier survives the clearing of its tick.
void ReadTicks(HWND box, std::vector<TConditionTick>& ticks, int tickIds, int fieldIds) {
    for (int i = 0; i < static_cast<int>(ticks.size()); ++i) {
        TConditionTick& tick = ticks[static_cast<std::size_t>(i)];
        tick.Ticked = IsDlgButtonChecked(box, tickIds + i) == BST_CHECKED;
        if (tick.TakesArgument) tick.Argument = WindowText(GetDlgItem(box, fieldIds + i));
    }
}

void ReadChoice(HWND box, TMoreChoice& choice) {
    ReadTicks(box, choice.StartWhen, kIdMoreStartWhenTick, kIdMoreStartWhenField);
    choice.Timeout = WindowText(GetDlgItem(box, kIdMoreTimeout));
    ReadTicks(box, choice.OnlyIf, kIdMoreOnlyIfTick, kIdMoreOnlyIfField);
}

// A tick with a field beside it enables the field while it is set.
void FollowTick(HWND box, int id) {
    for (const auto& [ticks, fields] : {std::pair{kIdMoreStartWhenTick, kIdMoreStartWhenField},
                                        std::pair{kIdMoreOnlyIfTick, kIdMoreOnlyIfField}}) {
        // The ids from the tick base up to the field base count as ticks, so each field base must
        // lie above its tick base. The third tick, at base + 2, belongs to the field at its base +
        // 2; a tick without a field finds no window and nothing happens.
        if (id < ticks || id >= fields) continue;
        if (HWND field = GetDlgItem(box, fields + (id - ticks))) {
            EnableWindow(field, IsDlgButtonChecked(box, id) == BST_CHECKED ? TRUE : FALSE);
        }
    }
}

INT_PTR MoreState::OnDialogMessage(HWND box, UINT message, WPARAM wParam, LPARAM) {
    switch (message) {
        case WM_INITDIALOG: {
            const Widths widths = Measure(font, choice);
            const int height = BuildBox(box, *this, widths);
            PlaceOnOwner(box, widths.client, height);
            SetFocus(GetDlgItem(box, kIdMoreStartWhenTick));
            return FALSE;  // the focus is set
        }
        case WM_COMMAND:
            if (LOWORD(wParam) == IDOK) {
                // Read before EndDialog, while the controls can still be asked for their state.
                ReadChoice(box, choice);
                EndDialog(box, IDOK);
                return TRUE;
            }
            if (LOWORD(wParam) == IDCANCEL) {
                EndDialog(box, IDCANCEL);
                return TRUE;
            }
            // Other notifications, such as those of the edits, carry a different code and change
            // no field.
            if (HIWORD(wParam) == BN_CLICKED) FollowTick(box, LOWORD(wParam));
            return FALSE;
        default: return FALSE;
    }
}

}  // namespace

bool ChooseMoreSettingsBox(HWND owner, HFONT font, TMoreChoice& choice) {
    // The dialog edits this copy, so that leaving it by Cancel needs nothing undone.
    TMoreChoice answer = choice;
    MoreState state{font, answer};
    const std::vector<std::uint16_t> words = EmptyDialogTemplate(choice.Caption);
    const INT_PTR result = DialogBoxIndirectParamA(
        GetModuleHandleA(nullptr), reinterpret_cast<const DLGTEMPLATE*>(words.data()), owner,
        BoundDialogProc<MoreState>, reinterpret_cast<LPARAM>(&state));
    // A dialog that could not be created returns 0 or -1, so it counts as cancelled too and choice
    // stays as it was.
    if (result != IDOK) return false;
    choice = std::move(answer);
    return true;
}

}  // namespace zorvi::editor::win32
