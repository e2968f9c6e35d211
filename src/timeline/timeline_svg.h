#pragma once
// The picture of a run as SVG, shape by shape as DrawTimeline lays it out: each entry's shapes in
// a group of its own, each tooltip as the shape's <title>.

#include <string>

#include "timeline/run_timeline.h"
#include "timeline/timeline_drawing.h"

namespace zorvi::timeline {

std::string SvgOf(const TimelineDrawing& drawing);
std::string TimelineSvg(const RunTimeline& timeline);

}  // namespace zorvi::timeline
