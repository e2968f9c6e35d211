#pragma once
// Where the radio buttons of a group stand in their one row: in the designed columns while every
// text fits its column, else each as wide as its text needs, so that a language file's longer
// texts show whole.

#include <windows.h>

#include <string>
#include <vector>

namespace zorvi::editor::win32 {

struct Span {
    int left;  // from the left of the row
    int width;
};

// The columns of items that need the given widths, in a row of room pixels. The designed columns
// divide the row evenly with a gap after each. When a text needs more, each item gets what it
// needs and the room that is left over is shared evenly; when the row cannot hold all the texts,
// it is shared in proportion to what each needs.
std::vector<Span> RadioColumns(const std::vector<int>& needs, int room);

// The width a radio button needs to show its text whole in font: the round box, the gap after
// it, the text (a "&" marks a letter and takes no room) and its focus frame.
int RadioButtonWidth(HFONT font, const std::string& text);

}  // namespace zorvi::editor::win32
