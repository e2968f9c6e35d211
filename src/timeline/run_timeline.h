#pragma once
// What a picture of a run shows, taken from its record: one row per entry in the order the run
// took them, with the spans it spent on each (pauses, the wait for start_when, the wait after the
// start) and the moments that count (the start or its failure, a skip, the window, a window
// state), the machine's load beneath, and the totals. Both the SVG of --timeline and the editors
// draw from this one description.

#include <optional>
#include <string>
#include <vector>

#include "timeline/record_reader.h"

namespace zorvi::timeline {

enum class SpanKind { PauseBefore, AwaitStart, Wait, PauseAfter };

struct Span {
    SpanKind kind;
    double from = 0;
    double to = 0;
    std::string label;  // the exact figures, for a tooltip
};

enum class MarkKind { Started, Failed, Skipped, Window, StateApplied, StateGivenUp };

struct Mark {
    MarkKind kind;
    double at = 0;
    std::string label;
};

struct EntryRow {
    std::string name;
    std::vector<Span> spans;
    std::vector<Mark> marks;
};

struct LoadPoint {
    double t = 0;
    double cpu = 0;
    std::optional<double> io;
};

struct RunTimeline {
    std::string list;
    std::string utc;          // when the run began
    std::string loadFigures;  // "pressure" or "busy"; empty without load
    std::vector<EntryRow> rows;
    std::vector<LoadPoint> load;
    double end = 0;  // the last time in the record
    std::optional<double> lastStart;
    std::optional<double> lastWindow;
    std::optional<int> exitCode;  // none: the record ends before the run did
    int problems = 0;             // failed starts, waits that ran out, states given up
};

RunTimeline BuildTimeline(const std::vector<RecordEvent>& events);

// "1.234 s"
std::string SecondsText(double seconds);

}  // namespace zorvi::timeline
