/*
 * Lays a run out as a flat list of shapes in pixels and finds the shape under a point.
 * DrawTimeline places times through the scale of ScaleOf and stacks header, axis, rows and load
 * from top to bottom, each part's place following from the number of rows. The order of the list
 * is the order of painting, and ShapeAt walks it backwards, so what is added later lies on top and
 * is found first. A shape without a tooltip is invisible to that search.
 */
#include "timeline/timeline_drawing.h"

#include <algorithm>
#include <cmath>
#include <cstdio>
#include <string_view>

namespace zorvi::timeline {
namespace {

// With the label column and the right margin taken off, 960 - 200 - 24 = 736 pixels remain for the
// time axis.
constexpr double kWidth = 960;
constexpr double kLabelWidth = 200;
constexpr double kRightMargin = 24;
// Room for the title's baseline at 18 and that of the totals at 36; the grid lines reach 4 pixels
// up into it.
constexpr double kHeader = 56;
constexpr double kRowHeight = 22;
constexpr double kLoadHeight = 60;
// What a character of the 12-pixel sans-serif font takes, near enough for the legend's layout
// and for finding a text under the mouse.
constexpr double kCharWidth = 7;

constexpr Rgb kPause{0xc8, 0xc8, 0xc8};
constexpr Rgb kAwaitStart{0xf0, 0xa0, 0x30};
constexpr Rgb kWait{0x4a, 0x90, 0xd9};
constexpr Rgb kStart{0x2a, 0x9d, 0x3a};
constexpr Rgb kWindow{0x7b, 0x3f, 0xbf};
constexpr Rgb kProblem{0xd0, 0x30, 0x2f};
constexpr Rgb kSkipped{0x77, 0x77, 0x77};
constexpr Rgb kGrey{0x55, 0x55, 0x55};
constexpr Rgb kGrid{0xee, 0xee, 0xee};
constexpr Rgb kFrame{0xdd, 0xdd, 0xdd};
constexpr Rgb kBlack{0, 0, 0};
constexpr Rgb kWhite{0xff, 0xff, 0xff};

Rgb SpanColor(SpanKind kind) {
    switch (kind) {
        case SpanKind::PauseBefore:
        case SpanKind::PauseAfter: return kPause;
        case SpanKind::AwaitStart: return kAwaitStart;
        case SpanKind::Wait: return kWait;
    }
    // Reached only by a value outside the enum. With no default above, compilers can warn when a
    // new kind is left out.
    return kPause;
}

// A step of the axis that gives some ten ticks.
double TickStep(double seconds) {
    // The first step that gives at most 12 intervals wins. For 30 s, a step of 2 would give 15, so
    // 5 is taken and gives 6.
    for (const double step : {0.1, 0.2, 0.5, 1.0, 2.0, 5.0, 10.0, 15.0, 30.0, 60.0, 120.0, 300.0}) {
        if (seconds / step <= 12) return step;
    }
    // Taken beyond 3600 s (12 times 300); from there the number of ticks grows with the length of
    // the run.
    return 600.0;
}

Shape Text(double x, double y, std::string text, Rgb color = kBlack) {
    Shape shape;
    shape.kind = ShapeKind::Text;
    shape.x = x;
    shape.y = y;
    shape.text = std::move(text);
    shape.filled = true;
    shape.fill = color;
    return shape;
}

Shape Rect(double x, double y, double width, double height, Rgb fill) {
    Shape shape;
    shape.kind = ShapeKind::Rect;
    shape.x = x;
    shape.y = y;
    shape.width = width;
    shape.height = height;
    shape.filled = true;
    shape.fill = fill;
    return shape;
}

Shape Line(double x1, double y1, double x2, double y2, Rgb color, double width = 1) {
    Shape shape;
    shape.kind = ShapeKind::Line;
    shape.points = {{x1, y1}, {x2, y2}};
    shape.stroked = true;
    shape.stroke = color;
    shape.strokeWidth = width;
    return shape;
}

// Builds a line such as "last start 1.250 s, last window none, 1 problem, ended with exit code 0",
// with the run's time in front when the record gave one.
std::string Totals(const RunTimeline& timeline) {
    std::string totals = "last start " + (timeline.lastStart ? SecondsText(*timeline.lastStart)
                                                             : std::string("none"));
    totals += ", last window " +
              (timeline.lastWindow ? SecondsText(*timeline.lastWindow) : std::string("none"));
    totals += ", " + std::to_string(timeline.problems) +
              (timeline.problems == 1 ? " problem" : " problems");
    // Asks whether there is an exit code, not whether it differs from 0; a code of 0 is printed
    // too.
    totals += timeline.exitCode
                  ? ", ended with exit code " + std::to_string(*timeline.exitCode)
                  : std::string(", the record ends here (the launcher did not end it)");
    return (timeline.utc.empty() ? "" : timeline.utc + ": ") + totals;
}

double DistanceToSegment(double x, double y, std::pair<double, double> a,
                         std::pair<double, double> b) {
    const double dx = b.first - a.first;
    const double dy = b.second - a.second;
    // The squared length, which is what the projection below divides by. Both ends in one place
    // give 0, and the distance is then that to the point itself.
    const double length = dx * dx + dy * dy;
    double along = length > 0 ? ((x - a.first) * dx + (y - a.second) * dy) / length : 0;
    // Keeps the nearest point within the segment. From (13, 4) to the segment (0, 0) to (10, 0),
    // along is 1.3 and becomes 1, so the distance is 5 and not 4.
    along = std::clamp(along, 0.0, 1.0);
    return std::hypot(x - (a.first + along * dx), y - (a.second + along * dy));
}

bool Under(const Shape& shape, double x, double y) {
    constexpr double kRoom = 3;
    switch (shape.kind) {
        case ShapeKind::Rect:
            // A bar may be a single pixel wide, so it can be hit over at least 3 pixels, the extra
            // ones to its right.
            return x >= shape.x && x <= shape.x + std::max(shape.width, kRoom) && y >= shape.y &&
                   y <= shape.y + shape.height;
        case ShapeKind::Diamond:
            // The sum of both distances has a diamond as its outline: with a width of 12 it
            // reaches 6 pixels from the centre, and 1 more as room.
            return std::abs(x - shape.x) + std::abs(y - shape.y) <= shape.width / 2 + 1;
        case ShapeKind::Text: {
            // Counts bytes, so a text with characters of several bytes is taken as wider than it
            // has characters for.
            const double width = kCharWidth * static_cast<double>(shape.text.size());
            const double left = shape.centred ? shape.x - width / 2 : shape.x;
            return x >= left && x <= left + width && y >= shape.y - 12 && y <= shape.y + 3;
        }
        case ShapeKind::Line:
        case ShapeKind::Polyline:
            // Starts at the second point, so a curve of one point has no segment and is never hit.
            for (std::size_t i = 1; i < shape.points.size(); ++i) {
                if (DistanceToSegment(x, y, shape.points[i - 1], shape.points[i]) <=
                    kRoom + shape.strokeWidth / 2) {
                    return true;
                }
            }
            return false;
    }
    return false;
}

// A failure's or a skip's text starts at its time; one that would run out of the picture is cut
// short with "...", its whole text staying in the tooltip. Where even a short one has no room, it
// ends at its time instead.
void FitText(Shape& shape, double left) {
    constexpr std::size_t kShortest = 12;
    const double room = kWidth - 8 - shape.x;
    // The room is negative when the text starts within 8 pixels of the right edge or beyond; it is
    // raised to 0 first, as converting a negative double to an unsigned type is undefined.
    const auto fits = static_cast<std::size_t>(std::max(room, 0.0) / kCharWidth);
    if (shape.text.size() <= fits) return;
    if (fits >= kShortest) {
        // Leaves place for the three dots. As fits is at least 12 here, this cannot fall below
        // zero.
        std::size_t cut = fits - 3;
        // Not inside a character of more than one byte.
        while (cut > 0 && (static_cast<unsigned char>(shape.text[cut]) & 0xC0) == 0x80) --cut;
        shape.text = shape.text.substr(0, cut) + "...";
        return;
    }
    // The text stays whole and moves left, though not past the left bound. At x 900 there is room
    // for 7 characters, so a text of 30 moves by 210 pixels to 690.
    const double width = kCharWidth * static_cast<double>(shape.text.size());
    shape.x = std::max(shape.x - width, left);
}

}  // namespace

TimeScale ScaleOf(const RunTimeline& timeline) {
    // The lower limit keeps an empty record from giving an axis of no length. With an end of 10 s,
    // 5 s lies at 200 + 736 / 2 = 568.
    const double seconds = std::max(timeline.end, 0.001);
    return {seconds, kLabelWidth, kWidth - kLabelWidth - kRightMargin};
}

TimelineDrawing DrawTimeline(const RunTimeline& timeline) {
    const TimeScale scale = ScaleOf(timeline);
    const double rowsTop = kHeader;
    const double rowsBottom = rowsTop + kRowHeight * static_cast<double>(timeline.rows.size());
    // The gap holds the labels of the axis, whose baseline is 16 pixels below the rows.
    const double loadTop = rowsBottom + 28;
    TimelineDrawing drawing;
    drawing.width = kWidth;
    // Three rows without load give 56 + 66 + 28 + 8 = 158 pixels; the load adds 72.
    drawing.height = loadTop + (timeline.load.empty() ? 0 : kLoadHeight + 12) + 8;
    std::vector<Shape>& shapes = drawing.shapes;
    // The background has to come first, or it would cover the rest.
    shapes.push_back(Rect(0, 0, drawing.width, drawing.height, kWhite));

    // The header: the list, when, and the totals.
    Shape title = Text(8, 18, timeline.list.empty() ? "Zorvi run" : timeline.list);
    title.bold = true;
    shapes.push_back(std::move(title));
    Shape totals = Text(8, 36, Totals(timeline));
    totals.role = "totals";
    shapes.push_back(std::move(totals));

    // What the colours mean.
    double legendX = 560;
    for (const auto& [color, text] : {std::pair{kPause, "pause"},
                                      {kAwaitStart, "start_when"},
                                      {kWait, "wait"},
                                      {kStart, "start"},
                                      {kWindow, "window"}}) {
        shapes.push_back(Rect(legendX, 9, 12, 10, color));
        shapes.push_back(Text(legendX + 16, 18, text, kGrey));
        // Moves on by the swatch and its gap, the estimated text and a space: "pause" takes 16 +
        // 35 + 14 = 65 pixels.
        legendX += 16 + kCharWidth * static_cast<double>(std::string_view(text).size()) + 14;
    }

    // The axis: grid lines and seconds.
    const double step = TickStep(scale.seconds);
    // Multiplying avoids adding up rounding errors, and the small allowance keeps the last tick: 3
    // * 0.1 comes out slightly above 0.3.
    for (int i = 0; i * step <= scale.seconds + 1e-9; ++i) {
        const double t = i * step;
        const double x = scale.X(t);
        shapes.push_back(Line(x, rowsTop - 4, x, rowsBottom, kGrid));
        char label[32];
        std::snprintf(label, sizeof label, step < 1 ? "%.1f s" : "%.0f s", t);
        Shape tick = Text(x, rowsBottom + 16, label, kGrey);
        tick.centred = true;
        shapes.push_back(std::move(tick));
    }

    for (std::size_t i = 0; i < timeline.rows.size(); ++i) {
        const EntryRow& row = timeline.rows[i];
        const int rowIndex = static_cast<int>(i);
        const double top = rowsTop + kRowHeight * static_cast<double>(i);
        const double middle = top + kRowHeight / 2;
        Shape name = Text(8, middle + 4, row.name);
        name.row = rowIndex;
        shapes.push_back(std::move(name));
        // Spans go in before marks, so that a mark at the edge of a bar is painted over it and
        // found first by ShapeAt.
        for (const Span& span : row.spans) {
            const double x = scale.X(span.from);
            // A span of no length still gets a bar one pixel wide.
            Shape bar = Rect(x, top + 5, std::max(scale.X(span.to) - x, 1.0), kRowHeight - 10,
                             SpanColor(span.kind));
            bar.role = "span";
            bar.row = rowIndex;
            bar.tooltip =
                span.label + " (" + SecondsText(span.from) + " to " + SecondsText(span.to) + ")";
            shapes.push_back(std::move(bar));
        }
        for (const Mark& mark : row.marks) {
            const double x = scale.X(mark.at);
            Shape shape;
            switch (mark.kind) {
                case MarkKind::Started:
                    shape = Line(x, top + 2, x, top + kRowHeight - 2, kStart, 3);
                    shape.role = "start";
                    break;
                case MarkKind::Failed:
                    shape = Text(x, middle + 4, "\u2716 " + mark.label, kProblem);
                    shape.role = "failed";
                    break;
                case MarkKind::Skipped:
                    shape = Text(x, middle + 4, mark.label, kSkipped);
                    shape.role = "skipped";
                    break;
                case MarkKind::Window:
                case MarkKind::StateApplied:
                case MarkKind::StateGivenUp:
                    shape.kind = ShapeKind::Diamond;
                    shape.x = x;
                    shape.y = middle;
                    shape.width = 12;
                    shape.height = 12;
                    shape.filled = true;
                    shape.fill = mark.kind == MarkKind::StateGivenUp ? kProblem : kWindow;
                    shape.role = "window";
                    break;
            }
            // Applies to failures and skips, the marks drawn as text. The left bound keeps them
            // out of the column of names.
            if (shape.kind == ShapeKind::Text) FitText(shape, scale.left);
            shape.row = rowIndex;
            // Taken from the mark and not from the shape, whose text may just have been cut.
            shape.tooltip = mark.label;
            shapes.push_back(std::move(shape));
        }
    }

    if (!timeline.load.empty()) {
        const double bottom = loadTop + kLoadHeight;
        shapes.push_back(
            Text(8, loadTop + kLoadHeight / 2 + 4, "machine load (" + timeline.loadFigures + ")"));
        Shape frame;
        frame.kind = ShapeKind::Rect;
        frame.x = scale.left;
        frame.y = loadTop;
        frame.width = scale.width;
        frame.height = kLoadHeight;
        frame.stroked = true;
        frame.stroke = kFrame;
        shapes.push_back(std::move(frame));
        // The CPU curve comes first, so the disk curve is painted over it where they meet.
        for (const bool io : {false, true}) {
            Shape curve;
            curve.kind = ShapeKind::Polyline;
            curve.role = io ? "load-io" : "load-cpu";
            curve.stroked = true;
            curve.stroke = io ? kWait : kProblem;
            curve.strokeWidth = 1.5;
            curve.tooltip =
                io ? "disks: share of the time tasks waited for them (or they were busy)"
                   : "CPUs: share of the time tasks waited for one (or they were busy)";
            for (const LoadPoint& point : timeline.load) {
                // A sample without a disk figure is left out, and the line runs straight between
                // its neighbours.
                if (io && !point.io) continue;
                const double share = std::clamp(io ? *point.io : point.cpu, 0.0, 1.0);
                // y grows downwards, so a share is taken off the bottom: 0.25 lies 15 pixels above
                // it. The clamp keeps the curve inside the frame.
                curve.points.emplace_back(scale.X(point.t), bottom - share * kLoadHeight);
            }
            if (!curve.points.empty()) shapes.push_back(std::move(curve));
        }
    }
    return drawing;
}

const Shape* ShapeAt(const TimelineDrawing& drawing, double x, double y) {
    for (auto shape = drawing.shapes.rbegin(); shape != drawing.shapes.rend(); ++shape) {
        // The pointer leads into the drawing's own list, so it holds only while the drawing lives
        // and its shapes are not changed.
        if (!shape->tooltip.empty() && Under(*shape, x, y)) return &*shape;
    }
    return nullptr;
}

}  // namespace zorvi::timeline
