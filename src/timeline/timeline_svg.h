#pragma once
// The picture of a run as SVG: a row per entry, the time in seconds along, the machine's load
// beneath, the totals above; every span and mark with its exact figures in a tooltip (<title>).

#include <string>

#include "timeline/run_timeline.h"

namespace zorvi::timeline {

// The horizontal place of a time, for the picture and its tests.
struct TimeScale {
    double seconds;  // the time the axis spans
    double left;     // x of 0 s
    double width;    // x of `seconds` is left + width
    double X(double t) const { return left + width * (seconds > 0 ? t / seconds : 0); }
};

TimeScale ScaleOf(const RunTimeline& timeline);
std::string TimelineSvg(const RunTimeline& timeline);

}  // namespace zorvi::timeline
