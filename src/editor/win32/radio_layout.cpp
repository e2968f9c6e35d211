#include "editor/win32/radio_layout.h"

#include <numeric>

namespace zorvi::editor::win32 {

namespace {

constexpr int kColumnGap = 4;
constexpr int kBoxWidth = 13;  // the round box at 96 dots per inch
constexpr int kFocusFrame = 2;

std::vector<Span> DesignedColumns(int count, int room) {
    std::vector<Span> columns;
    for (int i = 0; i < count; ++i)
        columns.push_back({room * i / count, room / count - kColumnGap});
    return columns;
}

bool FitsDesign(const std::vector<int>& needs, int room) {
    const int count = static_cast<int>(needs.size());
    for (int need : needs) {
        if (need > room / count - kColumnGap) return false;
    }
    return true;
}

}  // namespace

std::vector<Span> RadioColumns(const std::vector<int>& needs, int room) {
    const int count = static_cast<int>(needs.size());
    if (count == 0 || FitsDesign(needs, room)) return DesignedColumns(count, room);

    const int textRoom = room - kColumnGap * (count - 1);
    const int needed = std::accumulate(needs.begin(), needs.end(), 0);
    std::vector<Span> columns;
    int left = 0;
    for (int i = 0; i < count; ++i) {
        int width = 0;
        if (needed <= textRoom) {
            // The last item takes what the division leaves, so the row ends where it did.
            const int share = (textRoom - needed) / count;
            width = i + 1 < count ? needs[i] + share : room - left;
        } else {
            width = needs[i] * textRoom / needed;
        }
        columns.push_back({left, width});
        left += width + kColumnGap;
    }
    return columns;
}

int RadioButtonWidth(HFONT font, const std::string& text) {
    HDC dc = GetDC(nullptr);
    HGDIOBJ old = SelectObject(dc, font);
    RECT extent{0, 0, 0, 0};
    DrawTextA(dc, text.c_str(), -1, &extent, DT_CALCRECT | DT_SINGLELINE);
    SIZE zero{};
    GetTextExtentPoint32A(dc, "0", 1, &zero);
    const int box = MulDiv(kBoxWidth, GetDeviceCaps(dc, LOGPIXELSX), 96);
    SelectObject(dc, old);
    ReleaseDC(nullptr, dc);
    // The control leaves about half a digit between box and text; a whole one keeps some air.
    return box + zero.cx + (extent.right - extent.left) + kFocusFrame;
}

}  // namespace zorvi::editor::win32
