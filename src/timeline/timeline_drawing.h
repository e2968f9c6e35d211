#pragma once
// The picture of a run as shapes, in pixels: what the SVG of --timeline holds and what the
// editors paint, so that every front end shows one picture. A row per entry, the time in seconds
// along, the machine's load beneath, the totals above; every span and mark carries its exact
// figures as a tooltip.

#include <cstdint>
#include <string>
#include <utility>
#include <vector>

#include "timeline/run_timeline.h"

namespace zorvi::timeline {

// The horizontal place of a time.
struct TimeScale {
    double seconds;  // the time the axis spans
    double left;     // x of 0 s
    double width;    // x of `seconds` is left + width
    double X(double t) const { return left + width * (seconds > 0 ? t / seconds : 0); }
};

TimeScale ScaleOf(const RunTimeline& timeline);

struct Rgb {
    std::uint8_t r = 0, g = 0, b = 0;
    friend bool operator==(const Rgb&, const Rgb&) = default;
};

enum class ShapeKind {
    Rect,      // x, y, width, height
    Line,      // points[0] to points[1]
    Polyline,  // through points
    Diamond,   // centred on x, y, reaching half of width each way
    Text,      // text with its baseline at y, starting at x or centred on it
};

struct Shape {
    ShapeKind kind = ShapeKind::Rect;
    std::string role;  // what it shows, as the SVG's class: "span", "start", "window"...
    int row = -1;      // the entry's row it belongs to; -1 for the rest
    double x = 0, y = 0, width = 0, height = 0;
    std::vector<std::pair<double, double>> points;
    bool filled = false;
    Rgb fill;
    bool stroked = false;
    Rgb stroke;
    double strokeWidth = 1;
    std::string text;
    bool centred = false;
    bool bold = false;
    std::string tooltip;  // empty for none
};

struct TimelineDrawing {
    double width = 0;
    double height = 0;
    double fontSize = 12;
    std::vector<Shape> shapes;  // painted in this order
};

TimelineDrawing DrawTimeline(const RunTimeline& timeline);

// The topmost shape with a tooltip under the point, with a few pixels' room around thin ones;
// null when there is none.
const Shape* ShapeAt(const TimelineDrawing& drawing, double x, double y);

}  // namespace zorvi::timeline
