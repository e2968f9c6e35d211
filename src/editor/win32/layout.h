#pragma once
// Where each control of the main window and the About box stands, in pixels of the client area, as
// the window was designed for 8-point "MS Sans Serif" at 96 dots per inch.

namespace zorvi::editor::win32 {

struct Place {
    int x;
    int y;
    int width;
    int height;
};

namespace layout {

inline constexpr int kClientWidth = 433;
inline constexpr int kClientHeight = 389;
inline constexpr int kLeft = 173;
inline constexpr int kTop = 128;

// The three bands from top to bottom.
inline constexpr Place ToolBar1{0, 0, 433, 24};
inline constexpr Place Panel1{0, 24, 433, 81};
inline constexpr Place PProperty{0, 108, 433, 281};

// Section band.
inline constexpr Place Panel2{4, 28, 173, 25};
inline constexpr Place CBInvisible{10, 32, 162, 17};
inline constexpr Place ESectionName{4, 56, 173, 21};
inline constexpr Place CBDisabled{6, 83, 170, 17};
inline constexpr Place BBUp{182, 28, 25, 25};
inline constexpr Place BBDown{182, 76, 25, 25};
inline constexpr Place LBSectionNames{211, 28, 141, 73};
inline constexpr Place BNewSection{354, 28, 77, 17};
inline constexpr Place BDeleteSection{354, 48, 77, 17};
inline constexpr Place BTestSection{354, 68, 77, 17};

// Settings band.
inline constexpr Place LFileName{8, 112, 200, 13};
inline constexpr Place EFileName{8, 126, 393, 21};
inline constexpr Place BBrowseFileName{403, 126, 21, 21};
inline constexpr Place LDefDir{8, 150, 200, 13};
inline constexpr Place EDefDir{8, 164, 393, 21};
// The pause edits are wide enough for a day's pause, "86,400,000"; the parameters give way.
inline constexpr Place LCommandLine{8, 190, 219, 13};
inline constexpr Place ECommandLine{8, 204, 219, 21};
inline constexpr Place LPauseBefore{238, 188, 92, 26};
inline constexpr Place EPauseBefore{330, 190, 79, 21};
inline constexpr Place UDPauseBefore{409, 190, 15, 21};
inline constexpr Place LPauseAfter{238, 214, 92, 26};
inline constexpr Place EPauseAfter{330, 216, 79, 21};
inline constexpr Place UDPauseAfter{409, 216, 15, 21};
inline constexpr Place RGWindowPosition{8, 240, 417, 37};
inline constexpr Place RGPriority{8, 279, 417, 37};
inline constexpr Place LFree{8, 324, 90, 13};
inline constexpr Place EFreeMegs{102, 320, 33, 21};
inline constexpr Place UDFreeMegs{135, 320, 15, 21};
inline constexpr Place LFreeMegs{154, 318, 100, 26};
// The wait's longest time stands under the pauses, in their column, so that the wait's group has
// the room for its four choices and the More... button beside it, which ends where the pauses do.
inline constexpr Place LWaitTimeout{258, 318, 72, 26};
inline constexpr Place EWaitTimeout{330, 320, 79, 21};
inline constexpr Place UDWaitTimeout{409, 320, 15, 21};
inline constexpr Place RGWait{8, 344, 314, 37};
inline constexpr Place BMore{330, 351, 94, 23};

// The keys without a place of their own: rows below the wait, each as tall as its field and a gap.
// A caption stands before its edit; the edit starts where the captions' column ends and is as
// wide as the pauses' edits for a number, to the band's end for a text. A word's radio group and
// a flag's check box take the row alone, as wide as the window's groups.
inline constexpr int kAddedTop = 385;
inline constexpr int kAddedFieldRow = 25;
inline constexpr int kAddedCheckRow = 21;
inline constexpr int kAddedGroupRow = 41;
inline constexpr int kAddedCaptionLeft = 8;
inline constexpr int kAddedCaptionWidth = 140;
inline constexpr int kAddedFieldLeft = 152;
inline constexpr int kAddedNumberWidth = 79;
inline constexpr int kAddedUpDownWidth = 15;
inline constexpr int kAddedRight = 424;
inline constexpr int kBandBottomMargin = 4;

// The radio buttons of a group: one row of columns below the caption.
inline constexpr int kRadioTop = 15;
inline constexpr int kRadioHeight = 17;
inline constexpr int kRadioInset = 8;

// About box.
inline constexpr int kAboutWidth = 353;
inline constexpr int kAboutHeight = 210;
inline constexpr int kAboutLeft = 267;
inline constexpr int kAboutTop = 161;

// The import of autostart entries: a resizable box whose list takes what the others leave, at
// least this size, wider at first when the entries' texts need it (up to the work area).
inline constexpr int kImportWidth = 480;
inline constexpr int kImportHeight = 300;
inline constexpr int kImportMaxFirstWidth = 900;
inline constexpr int kImportMargin = 8;
inline constexpr Place ImportList{8, 8, 464, 220};
inline constexpr int kImportNameColumn = 150;
inline constexpr Place ImportTurnOff{8, 236, 464, 17};
inline constexpr Place ImportOk{316, 267, 75, 25};
inline constexpr Place ImportCancel{397, 267, 75, 25};
// The More... dialog: its margins, the inset of a group's lines, the height of a line, and the
// width of a field for a name or path and of the timeout's.
inline constexpr int kMoreMargin = 8;
inline constexpr int kMoreGroupInset = 10;
inline constexpr int kMoreGroupTop = 18;
inline constexpr int kMoreLine = 24;
inline constexpr int kMoreFieldWidth = 200;
inline constexpr int kMoreTimeoutWidth = 90;
inline constexpr int kMoreButtonWidth = 75;
inline constexpr int kMoreButtonHeight = 23;
inline constexpr Place IZorvi{8, 8, 33, 33};
inline constexpr Place Label1{52, 8, 290, 13};
inline constexpr Place Label3{52, 28, 60, 13};
inline constexpr Place Edit2{116, 26, 228, 19};
inline constexpr Place Label2{52, 50, 60, 13};
inline constexpr Place Edit1{116, 48, 228, 19};
inline constexpr Place Memo1{8, 85, 253, 117};
inline constexpr Place BClose{270, 177, 75, 25};

}  // namespace layout
}  // namespace zorvi::editor::win32
