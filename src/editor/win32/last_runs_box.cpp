/*
 * Runs a modal box that lists runs and paints the chosen run's drawing in a scrolling child
 * window. ShowLastRunsBox holds a LastRunsState on its stack; WM_INITDIALOG builds the controls,
 * shows run 0, then places the box and lays it out. A new selection in the list goes through
 * ShowRun to RunPicture::Show, which returns to the top left corner and repaints. The drawings are
 * borrowed from the caller's view, so the view must stay in place and unchanged while the box is
 * open. On closing, the frame's size goes into lastSize for the next opening.
 */
#include "editor/win32/last_runs_box.h"

#include <commctrl.h>
#include <windowsx.h>

#include <algorithm>
#include <cmath>
#include <cstdint>
#include <cstring>
#include <functional>
#include <memory>
#include <stdexcept>
#include <string>
#include <tuple>
#include <type_traits>
#include <vector>

#include "editor/win32/control_ids.h"
#include "editor/win32/dialog_template.h"
#include "editor/win32/handles.h"
#include "editor/win32/native_control.h"
#include "editor/win32/tooltip_window.h"
#include "editor/win32/top_level_window.h"
#include "timeline/timeline_drawing.h"

namespace zorvi::editor::win32 {

namespace {

using timeline::Shape;
using timeline::ShapeKind;
using timeline::TimelineDrawing;

constexpr const char* kPictureClass = "ZorviRunPicture";
constexpr int kMargin = 8;
constexpr int kGap = 8;
constexpr int kButtonGap = 6;
constexpr int kButtonHeight = 25;
constexpr int kLeastButtonWidth = 75;
// The rows the list shows without scrolling; a list keeps ten runs at most.
constexpr int kListRows = 5;
// The box's frame is at most this tall at first, and its client area at least this large.
constexpr int kFirstHeight = 640;
constexpr int kLeastClientWidth = 420;
constexpr int kLeastClientHeight = 300;
constexpr int kLineStep = 20;  // what an arrow key scrolls the picture by
constexpr int kTipWidth = 400;
constexpr int kFocusFrame = 2;

// The frame's size when the box last closed, so that it opens again as the user left it; for
// this run of the editor only.
SIZE lastSize{0, 0};

struct GdiDeleter {
    void operator()(HGDIOBJ object) const { DeleteObject(object); }
};
using UniqueGdi = std::unique_ptr<std::remove_pointer_t<HGDIOBJ>, GdiDeleter>;

// Puts an object into a DC until the end of the scope.
class Selected {
public:
    // Does not own the object, which must outlive this one. Where both are locals, declare the
    // owner first: destruction runs backwards, so the DC gets its old object back before the new
    // one is deleted.
    Selected(HDC dc, HGDIOBJ object) : dc_(dc), old_(SelectObject(dc, object)) {}
    ~Selected() { SelectObject(dc_, old_); }
    // A copy would put the old object back a second time.
    Selected(const Selected&) = delete;
    Selected& operator=(const Selected&) = delete;

private:
    HDC dc_;
    HGDIOBJ old_;
};

// Halves round away from zero: 2.5 becomes 3 and -2.5 becomes -3.
int Px(double value) { return static_cast<int>(std::lround(value)); }

COLORREF ColorOf(timeline::Rgb color) { return RGB(color.r, color.g, color.b); }

// The drawing's texts are UTF-8, as the record has them; one that is not is taken in the ANSI
// code page.
std::wstring Wide(const std::string& text) {
    // MultiByteToWideChar treats a size of zero as an error, so an empty text is answered here.
    if (text.empty()) return {};
    const int size = static_cast<int>(text.size());
    UINT codePage = CP_UTF8;
    // Without this flag bad bytes would be converted to replacement characters, and the length of
    // zero that leads to the ANSI attempt would not come.
    DWORD flags = MB_ERR_INVALID_CHARS;
    int length = MultiByteToWideChar(codePage, flags, text.data(), size, nullptr, 0);
    if (length <= 0) {
        codePage = CP_ACP;
        flags = 0;
        length = MultiByteToWideChar(codePage, flags, text.data(), size, nullptr, 0);
    }
    if (length <= 0) return {};
    // The size was passed explicitly, so the length has no closing zero in it and the string is
    // exactly as long as its text.
    std::wstring wide(static_cast<std::size_t>(length), L'\0');
    MultiByteToWideChar(codePage, flags, text.data(), size, wide.data(), length);
    return wide;
}

int CALLBACK NoteFound(const LOGFONTA*, const TEXTMETRICA*, DWORD, LPARAM found) {
    *reinterpret_cast<bool*>(found) = true;
    // Zero ends the enumeration: one match is enough.
    return 0;
}

bool Installed(const char* face) {
    LOGFONTA wanted{};
    // With DEFAULT_CHARSET and a face name, the enumeration covers that face in every character
    // set it has.
    wanted.lfCharSet = DEFAULT_CHARSET;
    // At most LF_FACESIZE - 1 characters are copied into a zeroed field, so the name stays
    // terminated; a longer one is cut.
    std::strncpy(wanted.lfFaceName, face, LF_FACESIZE - 1);
    bool found = false;
    HDC screen = GetDC(nullptr);
    EnumFontFamiliesExA(screen, &wanted, NoteFound, reinterpret_cast<LPARAM>(&found), 0);
    ReleaseDC(nullptr, screen);
    return found;
}

// The SVG's texts are in the viewer's sans-serif font; here the system's own, where it has one.
const char* PictureFace() {
    // Worked out at the first call and kept, so the installed fonts are searched once and not for
    // every font made.
    static const char* const face = [] {
        for (const char* candidate : {"Segoe UI", "Tahoma"}) {
            if (Installed(candidate)) return candidate;
        }
        return "Arial";
    }();
    return face;
}

UniqueFont MakePictureFont(int pixels, bool bold) {
    return UniqueFont(CreateFontA(-pixels, 0, 0, 0, bold ? FW_BOLD : FW_NORMAL, FALSE, FALSE, FALSE,
                                  DEFAULT_CHARSET, OUT_DEFAULT_PRECIS, CLIP_DEFAULT_PRECIS,
                                  DEFAULT_QUALITY, DEFAULT_PITCH | FF_SWISS, PictureFace()));
}

// A pen as wide as the shape's stroke; flat ends, as an SVG line has by default.
UniqueGdi MakePen(const Shape& shape) {
    // A stroke thinner than half a pixel would round to 0; it is drawn one pixel wide instead.
    const int width = std::max(1, Px(shape.strokeWidth));
    if (width == 1) return UniqueGdi(CreatePen(PS_SOLID, 1, ColorOf(shape.stroke)));
    LOGBRUSH brush{BS_SOLID, ColorOf(shape.stroke), 0};
    // CreatePen gives wide lines round ends that reach past their end points, so a wider stroke
    // needs a geometric pen, where the flat end can be asked for.
    return UniqueGdi(ExtCreatePen(PS_GEOMETRIC | PS_SOLID | PS_ENDCAP_FLAT | PS_JOIN_ROUND,
                                  static_cast<DWORD>(width), &brush, 0, nullptr));
}

std::vector<POINT> PointsOf(const Shape& shape) {
    std::vector<POINT> points;
    for (const auto& [x, y] : shape.points) points.push_back({Px(x), Px(y)});
    return points;
}

// Draws one shape in the drawing's own coordinates; Paint has already moved the DC's origin by the
// scroll position. Pens, brushes and fonts are put back before the return, while the text colour
// and alignment stay set, so the Text case sets both each time.
void PaintShape(HDC dc, const Shape& shape, HFONT font, HFONT boldFont) {
    switch (shape.kind) {
        case ShapeKind::Rect: {
            // The far edges are rounded from the sum, not from a rounded width, so that neighbours
            // meet. With x 10.4 and width 5.2 the right edge is Px(15.6) = 16, where a next shape
            // at 15.6 starts; 10 + 5 would leave a gap of one pixel.
            const RECT rect{Px(shape.x), Px(shape.y), Px(shape.x + shape.width),
                            Px(shape.y + shape.height)};
            if (shape.filled) {
                const UniqueGdi brush(CreateSolidBrush(ColorOf(shape.fill)));
                FillRect(dc, &rect, static_cast<HBRUSH>(brush.get()));
            }
            if (shape.stroked) {
                // Rectangle leaves the right and bottom edges out; the SVG strokes all four.
                const UniqueGdi pen = MakePen(shape);
                // Declared after the pen, so it is undone first: a pen must not be deleted while a
                // DC still has it selected.
                const Selected usePen(dc, pen.get());
                const Selected hollow(dc, GetStockObject(NULL_BRUSH));
                Rectangle(dc, rect.left, rect.top, rect.right + 1, rect.bottom + 1);
            }
            break;
        }
        case ShapeKind::Line:
        case ShapeKind::Polyline: {
            const std::vector<POINT> points = PointsOf(shape);
            // A line needs two points, and with no stroke there is nothing to draw, as a line has
            // no inside to fill here.
            if (points.size() < 2 || !shape.stroked) break;
            const UniqueGdi pen = MakePen(shape);
            const Selected usePen(dc, pen.get());
            Polyline(dc, points.data(), static_cast<int>(points.size()));
            break;
        }
        case ShapeKind::Diamond: {
            // x and y are the diamond's centre and width is its whole diagonal: centre (50, 20)
            // and width 10 give corners at (50, 15), (55, 20), (50, 25) and (45, 20).
            const double half = shape.width / 2;
            const POINT corners[4] = {{Px(shape.x), Px(shape.y - half)},
                                      {Px(shape.x + half), Px(shape.y)},
                                      {Px(shape.x), Px(shape.y + half)},
                                      {Px(shape.x - half), Px(shape.y)}};
            const UniqueGdi brush(shape.filled ? CreateSolidBrush(ColorOf(shape.fill)) : nullptr);
            const UniqueGdi pen(shape.stroked ? MakePen(shape).release() : nullptr);
            // Polygon uses whatever brush and pen are selected. Without the stock NULL objects, an
            // unfilled or unstroked diamond would get the DC's default white inside or black
            // outline. Stock objects stay outside the UniqueGdi owners.
            const Selected useBrush(dc, brush ? brush.get() : GetStockObject(NULL_BRUSH));
            const Selected usePen(dc, pen ? pen.get() : GetStockObject(NULL_PEN));
            Polygon(dc, corners, 4);
            break;
        }
        case ShapeKind::Text: {
            const std::wstring text = Wide(shape.text);
            const Selected useFont(dc, shape.bold ? boldFont : font);
            SetTextColor(dc, shape.filled ? ColorOf(shape.fill) : RGB(0, 0, 0));
            // As in SVG, y is the text's baseline and x its left end or, when centred, its middle.
            // GDI's default alignment would take y as the top and draw the text too low.
            SetTextAlign(dc, TA_BASELINE | TA_NOUPDATECP | (shape.centred ? TA_CENTER : TA_LEFT));
            TextOutW(dc, Px(shape.x), Px(shape.y), text.c_str(), static_cast<int>(text.size()));
            break;
        }
    }
}

// The window that shows a run's drawing: scrolled both ways when it is smaller than the drawing,
// by its bars, the wheel and, while it has the focus, the arrow keys, Page Up, Page Down, Home and
// End. The tooltip shows the figures of the shape under the pointer: each shape with figures
// becomes the tooltip's one tool while the pointer is on it, so that moving on to another shape
// hides the last one's and shows the new one's after the usual pause.
class RunPicture {
public:
    RunPicture(HWND box, int id, HWND tooltip);
    RunPicture(const RunPicture&) = delete;
    RunPicture& operator=(const RunPicture&) = delete;

    // Shows this drawing from its top left corner.
    void Show(const TimelineDrawing& drawing);

private:
    static LRESULT CALLBACK WindowProc(HWND hwnd, UINT message, WPARAM wParam, LPARAM lParam);
    LRESULT OnMessage(UINT message, WPARAM wParam, LPARAM lParam);
    SIZE Extent() const;
    void Paint();
    void FitScrollBars();
    void ScrollTo(POINT to);
    void ScrollBy(int dx, int dy) { ScrollTo({scroll_.x + dx, scroll_.y + dy}); }
    void OnScrollBar(int bar, int code);
    void OnWheel(int delta, bool sideways);
    bool OnKey(WPARAM key);
    void FollowPointer(POINT at);
    void DropTip();

    // Set by WindowProc at WM_NCCREATE and cleared at WM_NCDESTROY. The parent box destroys the
    // window; this object does not.
    HWND hwnd_ = nullptr;
    HWND tooltip_ = nullptr;
    // Borrowed from the last Show call; null until then, when the window paints just its
    // background.
    const TimelineDrawing* drawing_ = nullptr;
    POINT scroll_{0, 0};  // the drawing's point at the window's top left
    // True while FitScrollBars runs, so that the WM_SIZE its own changes cause returns at once.
    bool fitting_ = false;
    // The size both fonts were made at; 0 before the first drawing.
    int fontPixels_ = 0;
    UniqueFont font_;
    UniqueFont boldFont_;
    int wheelRest_ = 0;                // what the wheel turned short of a notch
    const Shape* tipShape_ = nullptr;  // whose tooltip is the tool now; none: no tool
    // Counted up for each new tool, so a tool's id is not used again for the next shape.
    UINT_PTR toolId_ = 0;
    // The current tool's text; it is replaced only after DropTip has removed the tool that was
    // using it.
    std::wstring tipText_;
};

void RegisterPictureClass(WNDPROC windowProc) {
    // Registers once for the whole program, however often the box opens; later calls do not look
    // at windowProc again.
    static const bool registered = [windowProc] {
        WNDCLASSEXA windowClass{};
        windowClass.cbSize = sizeof windowClass;
        // Redrawn whole when resized: the focus frame runs along the edges.
        windowClass.style = CS_HREDRAW | CS_VREDRAW;
        windowClass.lpfnWndProc = windowProc;
        windowClass.hInstance = GetModuleHandleA(nullptr);
        windowClass.hCursor = LoadCursor(nullptr, IDC_ARROW);
        windowClass.lpszClassName = kPictureClass;
        return RegisterClassExA(&windowClass) != 0 || GetLastError() == ERROR_CLASS_ALREADY_EXISTS;
    }();
    (void)registered;  // a failed registration is CreateWindowExA's to report
}

RunPicture::RunPicture(HWND box, int id, HWND tooltip) : tooltip_(tooltip) {
    RegisterPictureClass(&RunPicture::WindowProc);
    // The returned handle is not needed: WindowProc has stored it by then, because messages such
    // as WM_SIZE arrive during creation and their handlers use hwnd_. The size of 10 by 10 holds
    // until LayOut places the window.
    CreateWindowExA(WS_EX_CLIENTEDGE, kPictureClass, "",
                    WS_CHILD | WS_VISIBLE | WS_TABSTOP | WS_GROUP | WS_HSCROLL | WS_VSCROLL, 0, 0,
                    10, 10, box, reinterpret_cast<HMENU>(static_cast<INT_PTR>(id)),
                    GetModuleHandleA(nullptr), this);
    // Also catches a window that failed after WM_NCCREATE, since WM_NCDESTROY clears hwnd_ again.
    if (!hwnd_) {
        throw std::runtime_error("The picture of the run could not be made, error " +
                                 std::to_string(GetLastError()));
    }
}

LRESULT CALLBACK RunPicture::WindowProc(HWND hwnd, UINT message, WPARAM wParam, LPARAM lParam) {
    if (message == WM_NCCREATE) {
        auto* created = static_cast<RunPicture*>(
            reinterpret_cast<const CREATESTRUCTA*>(lParam)->lpCreateParams);
        created->hwnd_ = hwnd;
        BindObject(hwnd, created);
    }
    auto* picture = BoundObject<RunPicture>(hwnd);
    // The last message a window gets. The binding is removed first, and the message itself goes to
    // DefWindowProcA, so nothing reaches the object through a dead handle.
    if (message == WM_NCDESTROY) {
        UnbindObject(hwnd);
        if (picture) picture->hwnd_ = nullptr;
        picture = nullptr;
    }
    return picture ? picture->OnMessage(message, wParam, lParam)
                   : DefWindowProcA(hwnd, message, wParam, lParam);
}

void RunPicture::Show(const TimelineDrawing& drawing) {
    // Must come before the drawing changes: tipShape_ points into the old drawing's shapes.
    DropTip();
    drawing_ = &drawing;
    const int pixels = std::max(1, Px(drawing.fontSize));
    // Runs with the same text size share the fonts; new ones are made just when the rounded size
    // differs.
    if (pixels != fontPixels_) {
        fontPixels_ = pixels;
        font_ = MakePictureFont(pixels, false);
        boldFont_ = MakePictureFont(pixels, true);
    }
    scroll_ = {0, 0};
    FitScrollBars();
    InvalidateRect(hwnd_, nullptr, FALSE);
}

SIZE RunPicture::Extent() const {
    if (!drawing_) return {0, 0};
    // Rounded up so that a partly covered last pixel can still be scrolled to: a width of 812.3
    // counts as 813.
    return {static_cast<int>(std::ceil(drawing_->width)),
            static_cast<int>(std::ceil(drawing_->height))};
}

// The bars' ranges and pages for the window's size. Showing or hiding one bar changes the room
// the other has, and resizes the window, which would come back here: the sizes are settled in a
// few rounds instead.
void RunPicture::FitScrollBars() {
    if (fitting_) return;
    fitting_ = true;
    const SIZE extent = Extent();
    // Take a 600 by 900 drawing in a 610 by 500 window, both bars hidden and 17 pixels thick.
    // Round one shows the vertical bar and leaves 593 across; round two therefore shows the
    // horizontal one and leaves 483 down; round three gives the vertical bar that page and finds
    // the size settled.
    for (int round = 0; round < 3; ++round) {
        RECT client{};
        GetClientRect(hwnd_, &client);
        // A window that has grown may leave the old position past the end: with an extent of 900
        // and 600 visible, 400 is pulled back to 300.
        scroll_.x = std::clamp<int>(scroll_.x, 0, std::max<int>(0, extent.cx - client.right));
        scroll_.y = std::clamp<int>(scroll_.y, 0, std::max<int>(0, extent.cy - client.bottom));
        for (const auto& [bar, size, page, position] :
             {std::tuple{SB_HORZ, extent.cx, client.right, scroll_.x},
              std::tuple{SB_VERT, extent.cy, client.bottom, scroll_.y}}) {
            SCROLLINFO info{};
            info.cbSize = sizeof info;
            info.fMask = SIF_RANGE | SIF_PAGE | SIF_POS;
            info.nMin = 0;
            // The range is inclusive, hence the minus one. Windows hides a bar whose page covers
            // the range: 600 pixels in a window of 600 give a maximum of 599 and a page of 600, so
            // no bar shows.
            info.nMax = std::max<LONG>(0, size - 1);
            info.nPage = static_cast<UINT>(std::max<LONG>(0, page));
            info.nPos = position;
            SetScrollInfo(hwnd_, bar, &info, TRUE);
        }
        RECT after{};
        GetClientRect(hwnd_, &after);
        if (after.right == client.right && after.bottom == client.bottom) break;
    }
    fitting_ = false;
}

void RunPicture::ScrollTo(POINT to) {
    const SIZE extent = Extent();
    RECT client{};
    GetClientRect(hwnd_, &client);
    // Callers may pass places beyond either end. The limit is the extent less the visible part, or
    // 0 when the whole drawing fits.
    to.x = std::clamp<LONG>(to.x, 0, std::max<LONG>(0, extent.cx - client.right));
    to.y = std::clamp<LONG>(to.y, 0, std::max<LONG>(0, extent.cy - client.bottom));
    if (to.x == scroll_.x && to.y == scroll_.y) return;
    scroll_ = to;
    SetScrollPos(hwnd_, SB_HORZ, scroll_.x, TRUE);
    SetScrollPos(hwnd_, SB_VERT, scroll_.y, TRUE);
    // The shape under the pointer is another one now; the next move finds it.
    DropTip();
    InvalidateRect(hwnd_, nullptr, FALSE);
}

void RunPicture::OnScrollBar(int bar, int code) {
    RECT client{};
    GetClientRect(hwnd_, &client);
    const int page = bar == SB_HORZ ? client.right : client.bottom;
    const LONG position = bar == SB_HORZ ? scroll_.x : scroll_.y;
    LONG to = position;
    // The horizontal codes (SB_LINELEFT, SB_PAGERIGHT and so on) have the same values as the
    // vertical ones, so one switch serves both bars.
    switch (code) {
        case SB_LINEUP: to -= kLineStep; break;
        case SB_LINEDOWN: to += kLineStep; break;
        case SB_PAGEUP: to -= page; break;
        case SB_PAGEDOWN: to += page; break;
        case SB_TOP: to = 0; break;
        // Past the last valid position on purpose: ScrollTo brings it back to where the last page
        // shows.
        case SB_BOTTOM: to = bar == SB_HORZ ? Extent().cx : Extent().cy; break;
        case SB_THUMBTRACK:
        case SB_THUMBPOSITION: {
            // The 32-bit place, which the message's 16 bits may not hold.
            SCROLLINFO info{};
            info.cbSize = sizeof info;
            info.fMask = SIF_TRACKPOS;
            GetScrollInfo(hwnd_, bar, &info);
            to = info.nTrackPos;
            break;
        }
        // SB_ENDSCROLL, sent when the user lets go of the bar, ends here.
        default: return;
    }
    ScrollTo(bar == SB_HORZ ? POINT{to, scroll_.y} : POINT{scroll_.x, to});
}

void RunPicture::OnWheel(int delta, bool sideways) {
    // Fine wheels send parts of a notch, which add up here: three turns of 40 make one notch of
    // 120 and leave 0. Division cuts towards zero, so -150 gives one notch back and keeps -30.
    wheelRest_ += delta;
    const int notches = wheelRest_ / WHEEL_DELTA;
    wheelRest_ -= notches * WHEEL_DELTA;
    if (notches == 0) return;
    // Used when the system gives no answer: three lines of kLineStep make 60 pixels a notch.
    UINT lines = 3;
    SystemParametersInfoA(SPI_GETWHEELSCROLLLINES, 0, &lines, 0);
    RECT client{};
    GetClientRect(hwnd_, &client);
    // WHEEL_PAGESCROLL and other large settings: a page a notch.
    const int step = lines > 50 ? (sideways ? client.right : client.bottom)
                                : static_cast<int>(lines) * kLineStep;
    if (sideways) {
        ScrollBy(notches * step, 0);
    } else {
        // Turning the wheel forward gives a positive delta and moves towards the drawing's top,
        // hence the minus.
        ScrollBy(0, -notches * step);
    }
}

// True when the key was used, even if the picture was already at its edge; other keys go on to
// DefWindowProcA. Page steps are the height of the visible part, and End relies on ScrollTo to
// limit it.
bool RunPicture::OnKey(WPARAM key) {
    RECT client{};
    GetClientRect(hwnd_, &client);
    switch (key) {
        case VK_UP: ScrollBy(0, -kLineStep); return true;
        case VK_DOWN: ScrollBy(0, kLineStep); return true;
        case VK_LEFT: ScrollBy(-kLineStep, 0); return true;
        case VK_RIGHT: ScrollBy(kLineStep, 0); return true;
        case VK_PRIOR: ScrollBy(0, -client.bottom); return true;
        case VK_NEXT: ScrollBy(0, client.bottom); return true;
        case VK_HOME: ScrollTo({scroll_.x, 0}); return true;
        case VK_END: ScrollTo({scroll_.x, Extent().cy}); return true;
        default: return false;
    }
}

void RunPicture::FollowPointer(POINT at) {
    // Window coordinates become drawing coordinates by adding the scroll position: the pointer at
    // (30, 40) in a picture scrolled by (200, 0) is over (230, 40).
    const Shape* shape =
        drawing_ ? timeline::ShapeAt(*drawing_, at.x + scroll_.x, at.y + scroll_.y) : nullptr;
    // Moves within one shape keep its tool; making it anew would restart the tip's delay at each
    // move.
    if (shape == tipShape_ || !tooltip_) return;
    DropTip();
    if (!shape) return;
    tipText_ = Wide(shape->tooltip);
    TOOLINFOW info{};
    info.cbSize = sizeof info;
    // Transparent, so that a tip that shows under the pointer does not keep the moves from
    // this window.
    info.uFlags = TTF_TRANSPARENT;
    info.hwnd = hwnd_;
    info.uId = ++toolId_;
    // The tool covers the whole window, not the shape's outline. Leaving the shape is noticed by
    // the next FollowPointer, which removes the tool.
    GetClientRect(hwnd_, &info.rect);
    info.lpszText = tipText_.data();
    // tipShape_ is set only when the tool was added, so DropTip does not try to remove one that is
    // not there, and the next move tries again.
    if (SendMessageW(tooltip_, TTM_ADDTOOLW, 0, reinterpret_cast<LPARAM>(&info))) {
        tipShape_ = shape;
    }
}

void RunPicture::DropTip() {
    if (!tipShape_) return;
    tipShape_ = nullptr;
    TOOLINFOW info{};
    info.cbSize = sizeof info;
    info.hwnd = hwnd_;
    // The tooltip knows a tool by its window and id together, so toolId_ must still be the number
    // it was added with.
    info.uId = toolId_;
    SendMessageW(tooltip_, TTM_DELTOOLW, 0, reinterpret_cast<LPARAM>(&info));
}

// Painted into a bitmap first and copied whole, so that scrolling does not flicker.
void RunPicture::Paint() {
    PAINTSTRUCT paint{};
    HDC dc = BeginPaint(hwnd_, &paint);
    RECT client{};
    GetClientRect(hwnd_, &client);
    if (client.right > 0 && client.bottom > 0) {
        HDC memory = CreateCompatibleDC(dc);
        // The scope below ends before DeleteDC, so the bitmap is out of the DC by then; its owner
        // deletes it afterwards, at the end of the outer block.
        const UniqueGdi bitmap(CreateCompatibleBitmap(dc, client.right, client.bottom));
        {
            const Selected useBitmap(memory, bitmap.get());
            // Done before the origin moves, so that the background covers the window and not the
            // drawing's area.
            FillRect(memory, &client, GetSysColorBrush(COLOR_BTNFACE));
            if (drawing_) {
                SetBkMode(memory, TRANSPARENT);
                // Shapes keep their own coordinates and the DC shifts them: scrolled down by 100,
                // a shape at 130 lands at 30. What falls outside the bitmap is clipped.
                SetViewportOrgEx(memory, -scroll_.x, -scroll_.y, nullptr);
                for (const Shape& shape : drawing_->shapes) {
                    PaintShape(memory, shape, font_.get(), boldFont_.get());
                }
                // The focus frame and the copy below work in window coordinates; with the origin
                // still moved both would be off by the scroll position.
                SetViewportOrgEx(memory, 0, 0, nullptr);
            }
            if (GetFocus() == hwnd_) {
                RECT frame = client;
                // One-pixel frames, each inside the last, make up the thickness.
                for (int i = 0; i < kFocusFrame; ++i) {
                    FrameRect(memory, &frame, GetSysColorBrush(COLOR_HIGHLIGHT));
                    InflateRect(&frame, -1, -1);
                }
            }
            BitBlt(dc, 0, 0, client.right, client.bottom, memory, 0, 0, SRCCOPY);
        }
        DeleteDC(memory);
    }
    EndPaint(hwnd_, &paint);
}

LRESULT RunPicture::OnMessage(UINT message, WPARAM wParam, LPARAM lParam) {
    // The tool has no TTF_SUBCLASS, so the tooltip learns of the mouse only through the messages
    // relayed here. Wheel messages are left out: their position is in screen coordinates, while
    // this code reads window coordinates.
    if (message >= WM_MOUSEFIRST && message <= WM_MOUSELAST && message != WM_MOUSEWHEEL &&
        message != WM_MOUSEHWHEEL && tooltip_) {
        const POINT at{GET_X_LPARAM(lParam), GET_Y_LPARAM(lParam)};
        // Before the relay, so that the tooltip judges this move with the tool of the shape now
        // under the pointer.
        if (message == WM_MOUSEMOVE) FollowPointer(at);
        MSG relayed{};
        relayed.hwnd = hwnd_;
        relayed.message = message;
        relayed.wParam = wParam;
        relayed.lParam = lParam;
        relayed.time = static_cast<DWORD>(GetMessageTime());
        relayed.pt = at;
        ClientToScreen(hwnd_, &relayed.pt);
        SendMessageW(tooltip_, TTM_RELAYEVENT, 0, reinterpret_cast<LPARAM>(&relayed));
    }
    switch (message) {
        case WM_PAINT: Paint(); return 0;
        case WM_ERASEBKGND: return 1;  // Paint covers every pixel
        case WM_SIZE: FitScrollBars(); return 0;
        case WM_HSCROLL: OnScrollBar(SB_HORZ, LOWORD(wParam)); return 0;
        case WM_VSCROLL: OnScrollBar(SB_VERT, LOWORD(wParam)); return 0;
        case WM_MOUSEWHEEL:
            OnWheel(GET_WHEEL_DELTA_WPARAM(wParam), (GET_KEYSTATE_WPARAM(wParam) & MK_SHIFT) != 0);
            return 0;
        case WM_MOUSEHWHEEL: OnWheel(GET_WHEEL_DELTA_WPARAM(wParam), true); return 0;
        case WM_KEYDOWN:
            if (OnKey(wParam)) return 0;
            break;
        // Otherwise the dialog manager would use the arrow keys to move the focus. Tab is not
        // asked for and still leaves the picture.
        case WM_GETDLGCODE: return DLGC_WANTARROWS;
        case WM_LBUTTONDOWN:
        // A window of one's own class does not take the focus on a click by itself, and the
        // scrolling keys need it.
        case WM_RBUTTONDOWN: SetFocus(hwnd_); return 0;
        case WM_SETFOCUS:
        // Paint draws the frame by the focus, so gaining or losing it calls for a repaint.
        case WM_KILLFOCUS: InvalidateRect(hwnd_, nullptr, FALSE); return 0;
        default: break;
    }
    return DefWindowProcA(hwnd_, message, wParam, lParam);
}

struct LastRunsState {
    HFONT font;
    const TLastRunsView& view;
    const std::function<void(HWND, std::size_t)>& openAsPicture;
    // Null until BuildBox makes it; ShowRun and WM_SIZE test it to tell whether the controls are
    // there.
    std::unique_ptr<RunPicture> picture;
    std::size_t shown = 0;  // the run whose picture shows
    // Measured once in BuildBox. The list keeps this height when the box is resized; the picture
    // takes the difference.
    int listHeight = 0;
    int pictureWidth = kLeastButtonWidth;  // the picture button's
    int closeWidth = kLeastButtonWidth;

    INT_PTR OnDialogMessage(HWND box, UINT message, WPARAM wParam, LPARAM lParam);
    void ShowRun(std::size_t run);
};

constexpr int kColumns = 3;  // when, how long, problems

void AddColumn(HWND list, int column, const std::string& title, int format) {
    // The structure wants a writable buffer, so the title is copied. The width of 100 is
    // provisional: FillList sets the column's width from its contents.
    std::string text = title;
    LVCOLUMNA lvColumn{};
    lvColumn.mask = LVCF_TEXT | LVCF_FMT | LVCF_WIDTH;
    lvColumn.fmt = format;
    lvColumn.cx = 100;
    lvColumn.pszText = text.data();
    SendMessageA(list, LVM_INSERTCOLUMNA, static_cast<WPARAM>(column),
                 reinterpret_cast<LPARAM>(&lvColumn));
}

void SetCell(HWND list, int row, int column, const std::string& text) {
    std::string cell = text;
    LVITEMA item{};
    item.mask = LVIF_TEXT;
    item.iItem = row;
    item.iSubItem = column;
    item.pszText = cell.data();
    // Column 0 inserts the row and the others write into it, so column 0 has to be set first and
    // the rows filled from the top.
    SendMessageA(list, column == 0 ? LVM_INSERTITEMA : LVM_SETITEMTEXTA,
                 column == 0 ? 0 : static_cast<WPARAM>(row), reinterpret_cast<LPARAM>(&item));
}

void FillList(HWND list, const TLastRunsView& view) {
    const DWORD extended = LVS_EX_FULLROWSELECT | LVS_EX_LABELTIP;
    SendMessageA(list, LVM_SETEXTENDEDLISTVIEWSTYLE, extended, extended);
    AddColumn(list, 0, view.WhenTitle, LVCFMT_LEFT);
    AddColumn(list, 1, view.LengthTitle, LVCFMT_RIGHT);
    AddColumn(list, 2, view.ProblemsTitle, LVCFMT_LEFT);
    int row = 0;
    for (const TLastRunsView::Run& run : view.Runs) {
        SetCell(list, row, 0, run.When);
        SetCell(list, row, 1, run.Length);
        SetCell(list, row, 2, run.Problems);
        ++row;
    }
    // Each column as wide as its title or its widest text.
    for (int column = 0; column < kColumns; ++column) {
        // Each automatic fit overwrites the column's width, so its result is read before the next
        // one runs. Measured widths of 90 and 120 end as 132.
        ListView_SetColumnWidth(list, column, LVSCW_AUTOSIZE);
        const int texts = ListView_GetColumnWidth(list, column);
        ListView_SetColumnWidth(list, column, LVSCW_AUTOSIZE_USEHEADER);
        const int title = ListView_GetColumnWidth(list, column);
        ListView_SetColumnWidth(list, column, std::max(texts, title) + 12);
    }
    if (row > 0) {
        // Sends LVN_ITEMCHANGED while the box is still being built; ShowRun ignores it because
        // there is no picture yet.
        ListView_SetItemState(list, 0, LVIS_FOCUSED | LVIS_SELECTED, LVIS_FOCUSED | LVIS_SELECTED);
    }
}

// The list's height for its header and up to kListRows rows.
int ListHeight(HWND list, std::size_t runs) {
    RECT item{};
    // Measured from the first row, so the list must be filled already. An empty list has no row to
    // measure and takes 17.
    const int itemHeight =
        ListView_GetItemRect(list, 0, &item, LVIR_BOUNDS) ? item.bottom - item.top : 17;
    RECT header{};
    const int headerHeight =
        GetWindowRect(ListView_GetHeader(list), &header) ? header.bottom - header.top : 20;
    // An empty list still gets the room of one row. Seven runs count as five: with a header of 20,
    // rows of 17 and edges of 2, the height is 20 + 85 + 4 + 2 = 111.
    const int rows = static_cast<int>(std::clamp<std::size_t>(runs, 1, kListRows));
    return headerHeight + rows * itemHeight + 2 * GetSystemMetrics(SM_CYEDGE) + 2;
}

// The last column takes what the others leave of the list's width.
void FitLastColumn(HWND list) {
    RECT inner{};
    GetClientRect(list, &inner);
    int others = 0;
    for (int column = 0; column < kColumns - 1; ++column) {
        others += ListView_GetColumnWidth(list, column);
    }
    const int last = ListView_GetColumnWidth(list, kColumns - 1);
    if (others + last < inner.right) {
        ListView_SetColumnWidth(list, kColumns - 1, inner.right - others);
    }
}

int ButtonWidth(HWND button, HFONT font) {
    HDC dc = GetDC(button);
    // A fresh DC holds the system font, which would give the wrong width.
    const HGDIOBJ old = SelectObject(dc, font);
    RECT extent{0, 0, 0, 0};
    const std::string text = WindowText(button);
    // Measures without drawing, and leaves out the & that marks an access key, as the button does
    // when it shows the text.
    DrawTextA(dc, text.c_str(), -1, &extent, DT_CALCRECT | DT_SINGLELINE);
    SelectObject(dc, old);
    ReleaseDC(button, dc);
    // A caption 90 pixels wide gives 114; one of 40 would give 64 and gets the least width, 75.
    return std::max<int>(kLeastButtonWidth, extent.right + 24);
}

void BuildBox(HWND box, LastRunsState& state) {
    const TLastRunsView& view = state.view;
    // Made in the order of Tab: the list, the picture, the buttons.
    HWND list = AddDialogChild(
        box, state.font, WC_LISTVIEWA, {}, kIdLastRunsList, {kMargin, kMargin, 400, 100},
        WS_TABSTOP | WS_GROUP | LVS_REPORT | LVS_SINGLESEL | LVS_SHOWSELALWAYS | LVS_NOSORTHEADER,
        WS_EX_CLIENTEDGE);
    FillList(list, view);
    state.listHeight = ListHeight(list, view.Runs.size());
    state.picture =
        std::make_unique<RunPicture>(box, kIdLastRunsDrawing, CreateTooltipWindow(box, kTipWidth));
    HWND picture =
        AddDialogChild(box, state.font, "BUTTON", view.PictureCaption, kIdLastRunsPicture,
                       {0, 0, kLeastButtonWidth, kButtonHeight}, WS_TABSTOP | WS_GROUP);
    state.pictureWidth = ButtonWidth(picture, state.font);
    // With no runs there is no picture to save.
    EnableWindow(picture, view.Runs.empty() ? FALSE : TRUE);
    // Close is IDCANCEL, so that Esc and the close box close the box; Enter presses it too.
    HWND close = AddDialogChild(box, state.font, "BUTTON", view.CloseCaption, IDCANCEL,
                                {0, 0, kLeastButtonWidth, kButtonHeight},
                                WS_TABSTOP | WS_GROUP | BS_DEFPUSHBUTTON);
    state.closeWidth = ButtonWidth(close, state.font);
    // BS_DEFPUSHBUTTON alone gives the look. The dialog manager asks for the default id when Enter
    // is pressed, and a button made in code has not set it.
    SendMessageA(box, DM_SETDEFID, IDCANCEL, 0);
}

// The list at the top, the buttons at the bottom right, the picture between them.
void LayOut(HWND box, const LastRunsState& state) {
    RECT client{};
    GetClientRect(box, &client);
    const int width = client.right;
    const int buttonsTop = client.bottom - kMargin - kButtonHeight;
    // A very small box can make the differences below negative, so sizes stop at 0.
    const auto place = [&](int id, int x, int y, int w, int h) {
        SetWindowPos(GetDlgItem(box, id), nullptr, x, y, std::max(0, w), std::max(0, h),
                     SWP_NOZORDER | SWP_NOACTIVATE);
    };
    const int closeLeft = width - kMargin - state.closeWidth;
    place(IDCANCEL, closeLeft, buttonsTop, state.closeWidth, kButtonHeight);
    place(kIdLastRunsPicture, closeLeft - kButtonGap - state.pictureWidth, buttonsTop,
          state.pictureWidth, kButtonHeight);
    place(kIdLastRunsList, kMargin, kMargin, width - 2 * kMargin, state.listHeight);
    // In a client area of 420 by 300 with a list of 111, the buttons start at 267, the picture at
    // 127, and the picture is 267 - 8 - 127 = 132 high.
    const int pictureTop = kMargin + state.listHeight + kGap;
    place(kIdLastRunsDrawing, kMargin, pictureTop, width - 2 * kMargin,
          buttonsTop - kGap - pictureTop);
    FitLastColumn(GetDlgItem(box, kIdLastRunsList));
}

// The frame whose client area holds the list, the buttons and the largest picture whole, with
// room for a vertical bar beside it; no taller than kFirstHeight.
SIZE FirstSize(HWND box, const LastRunsState& state) {
    double width = 0;
    double height = 0;
    // The largest width and height are taken separately, possibly from different runs, so the box
    // need not change size as the selection moves.
    for (const TLastRunsView::Run& run : state.view.Runs) {
        width = std::max(width, run.Drawing.width);
        height = std::max(height, run.Drawing.height);
    }
    const int edges = 2 * GetSystemMetrics(SM_CXEDGE);
    // A drawing 700 wide, with edges of 2 and a bar of 17, asks for 16 + 4 + 700 + 17 = 737. With
    // no runs the result is small, and PlaceBox raises it to the least size.
    const int clientWidth =
        2 * kMargin + edges + static_cast<int>(std::ceil(width)) + GetSystemMetrics(SM_CXVSCROLL);
    const int clientHeight = kMargin + state.listHeight + kGap + edges +
                             static_cast<int>(std::ceil(height)) + kGap + kButtonHeight + kMargin;
    SIZE frame = FrameFor(box, clientWidth, clientHeight);
    frame.cy = std::min<LONG>(frame.cy, kFirstHeight);
    return frame;
}

// Centred on the owner, within the work area, at the size it had when it last closed or else at
// its first size.
void PlaceBox(HWND box, const LastRunsState& state) {
    RECT work{};
    SystemParametersInfoA(SPI_GETWORKAREA, 0, &work, 0);
    const SIZE least = FrameFor(box, kLeastClientWidth, kLeastClientHeight);
    // A width of 0 means the box has not been closed yet in this run of the editor.
    const SIZE wanted = lastSize.cx > 0 ? lastSize : FirstSize(box, state);
    // The least size is applied last and so wins over a smaller work area. A wanted width of 1200
    // in a work area of 1024 becomes 1024.
    const int width = std::max<int>(least.cx, std::min<int>(wanted.cx, work.right - work.left));
    const int height = std::max<int>(least.cy, std::min<int>(wanted.cy, work.bottom - work.top));
    RECT owner{};
    HWND parent = GetWindow(box, GW_OWNER);
    if (!parent || !GetWindowRect(parent, &owner)) owner = work;
    // The upper limit is never below work.left, even for a box wider than the work area, because
    // std::clamp needs its limits in order. Such a box starts at the left edge.
    const int x = std::clamp<int>(owner.left + (owner.right - owner.left - width) / 2, work.left,
                                  std::max<int>(work.left, work.right - width));
    const int y = std::clamp<int>(owner.top + (owner.bottom - owner.top - height) / 2, work.top,
                                  std::max<int>(work.top, work.bottom - height));
    SetWindowPos(box, nullptr, x, y, width, height, SWP_NOZORDER);
}

void KeepSize(HWND box) {
    WINDOWPLACEMENT placement{};
    placement.length = sizeof placement;
    if (!GetWindowPlacement(box, &placement)) return;
    // The restored size, even while the box is maximized, so a box closed maximized opens next
    // time at the size it had before.
    const RECT& normal = placement.rcNormalPosition;
    lastSize = {normal.right - normal.left, normal.bottom - normal.top};
}

void LastRunsState::ShowRun(std::size_t run) {
    // Does nothing before the picture exists or for a row with no run, so an empty view leaves the
    // picture blank.
    if (!picture || run >= view.Runs.size()) return;
    shown = run;
    picture->Show(view.Runs[run].Drawing);
}

INT_PTR LastRunsState::OnDialogMessage(HWND box, UINT message, WPARAM wParam, LPARAM lParam) {
    switch (message) {
        case WM_INITDIALOG:
            // First, because the frame sizes worked out later depend on the box's style.
            MakeResizable(box);
            BuildBox(box, *this);
            // Needed although FillList has selected the first row: that notification came before
            // there was a picture.
            ShowRun(0);
            PlaceBox(box, *this);
            // Resizing in PlaceBox lays the controls out through WM_SIZE, but no such message
            // comes when the size happens to stay the same.
            LayOut(box, *this);
            SetFocus(GetDlgItem(box, kIdLastRunsList));
            return FALSE;  // the focus is set
        case WM_SIZE:
            // A size change can arrive before BuildBox has made the controls; there is nothing to
            // place then.
            if (picture) LayOut(box, *this);
            return TRUE;
        case WM_GETMINMAXINFO: {
            const SIZE least = FrameFor(box, kLeastClientWidth, kLeastClientHeight);
            auto* limits = reinterpret_cast<MINMAXINFO*>(lParam);
            // The limit is for the whole frame, so the least client size is converted first.
            limits->ptMinTrackSize = {least.cx, least.cy};
            return TRUE;
        }
        case WM_NOTIFY: {
            const auto* header = reinterpret_cast<const NMHDR*>(lParam);
            if (header->idFrom == kIdLastRunsList && header->code == LVN_ITEMCHANGED) {
                const auto* change = reinterpret_cast<const NMLISTVIEW*>(lParam);
                // Moving from row 0 to row 1 reports both rows. Row 0 loses its selection and is
                // passed over; row 1 gains it and is shown. Changes of focus alone are passed over
                // too, as is an item of -1, which stands for no single row.
                if ((change->uChanged & LVIF_STATE) != 0 && change->iItem >= 0 &&
                    (change->uNewState & LVIS_SELECTED) != 0 &&
                    (change->uOldState & LVIS_SELECTED) == 0) {
                    ShowRun(static_cast<std::size_t>(change->iItem));
                }
                return TRUE;
            }
            return FALSE;
        }
        case WM_COMMAND:
            if (LOWORD(wParam) == kIdLastRunsPicture && HIWORD(wParam) == BN_CLICKED) {
                // With no runs, shown is still 0, which is not a valid index then.
                if (shown < view.Runs.size()) openAsPicture(box, shown);
                return TRUE;
            }
            // Both ids just close the box, as it has no answer to give back.
            if (LOWORD(wParam) == IDCANCEL || LOWORD(wParam) == IDOK) {
                // Before EndDialog, while the window still has its placement.
                KeepSize(box);
                EndDialog(box, IDCANCEL);
                return TRUE;
            }
            return FALSE;
        default: return FALSE;
    }
}

}  // namespace

void ShowLastRunsBox(HWND owner, HFONT font, const TLastRunsView& view,
                     const std::function<void(HWND box, std::size_t run)>& openAsPicture) {
    // Lives on the stack, which is enough because the call below returns only after the box and
    // the picture window are destroyed. It holds references, so view and openAsPicture must last
    // that long too.
    LastRunsState state{font, view, openAsPicture, nullptr};
    const std::vector<std::uint16_t> words = EmptyDialogTemplate(view.Caption);
    DialogBoxIndirectParamA(GetModuleHandleA(nullptr),
                            reinterpret_cast<const DLGTEMPLATE*>(words.data()), owner,
                            BoundDialogProc<LastRunsState>, reinterpret_cast<LPARAM>(&state));
}

}  // namespace zorvi::editor::win32
