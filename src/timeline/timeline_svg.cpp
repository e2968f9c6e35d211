#include "timeline/timeline_svg.h"

#include <algorithm>
#include <cmath>
#include <cstdio>
#include <string_view>

namespace zorvi::timeline {
namespace {

constexpr double kWidth = 960;
constexpr double kLabelWidth = 200;
constexpr double kRightMargin = 24;
constexpr double kHeader = 56;
constexpr double kRowHeight = 22;
constexpr double kLoadHeight = 60;

std::string Escaped(const std::string& text) {
    std::string out;
    for (const char c : text) {
        switch (c) {
            case '&': out += "&amp;"; break;
            case '<': out += "&lt;"; break;
            case '>': out += "&gt;"; break;
            case '"': out += "&quot;"; break;
            default:
                // Control characters are not allowed in XML 1.0.
                if (static_cast<unsigned char>(c) < 0x20 && c != '\t') {
                    out += ' ';
                } else {
                    out += c;
                }
        }
    }
    return out;
}

std::string Number(double value) {
    char text[32];
    std::snprintf(text, sizeof text, "%.1f", value);
    return text;
}

std::string Title(const std::string& text) { return "<title>" + Escaped(text) + "</title>"; }

const char* SpanColor(SpanKind kind) {
    switch (kind) {
        case SpanKind::PauseBefore:
        case SpanKind::PauseAfter: return "#c8c8c8";
        case SpanKind::AwaitStart: return "#f0a030";
        case SpanKind::Wait: return "#4a90d9";
    }
    return "#c8c8c8";
}

// A step of the axis that gives some ten ticks.
double TickStep(double seconds) {
    for (const double step : {0.1, 0.2, 0.5, 1.0, 2.0, 5.0, 10.0, 15.0, 30.0, 60.0, 120.0, 300.0}) {
        if (seconds / step <= 12) return step;
    }
    return 600.0;
}

}  // namespace

TimeScale ScaleOf(const RunTimeline& timeline) {
    const double seconds = std::max(timeline.end, 0.001);
    return {seconds, kLabelWidth, kWidth - kLabelWidth - kRightMargin};
}

std::string TimelineSvg(const RunTimeline& timeline) {
    const TimeScale scale = ScaleOf(timeline);
    const double rowsTop = kHeader;
    const double rowsBottom = rowsTop + kRowHeight * static_cast<double>(timeline.rows.size());
    const double loadTop = rowsBottom + 28;
    const double height = loadTop + (timeline.load.empty() ? 0 : kLoadHeight + 12) + 8;
    std::string svg =
        "<?xml version=\"1.0\" encoding=\"UTF-8\"?>\n"
        "<svg xmlns=\"http://www.w3.org/2000/svg\" width=\"" +
        Number(kWidth) + "\" height=\"" + Number(height) + "\" viewBox=\"0 0 " + Number(kWidth) +
        " " + Number(height) + "\" font-family=\"sans-serif\" font-size=\"12\">\n";
    svg += "<rect width=\"100%\" height=\"100%\" fill=\"white\"/>\n";

    // The header: the list, when, and the totals.
    std::string totals = "last start " + (timeline.lastStart ? SecondsText(*timeline.lastStart)
                                                             : std::string("none"));
    totals += ", last window " +
              (timeline.lastWindow ? SecondsText(*timeline.lastWindow) : std::string("none"));
    totals += ", " + std::to_string(timeline.problems) +
              (timeline.problems == 1 ? " problem" : " problems");
    totals += timeline.exitCode
                  ? ", ended with exit code " + std::to_string(*timeline.exitCode)
                  : std::string(", the record ends here (the launcher did not end it)");
    svg += "<text x=\"8\" y=\"18\" font-weight=\"bold\">" +
           Escaped(timeline.list.empty() ? "Zorvi run" : timeline.list) + "</text>\n";
    svg += "<text x=\"8\" y=\"36\" id=\"totals\">" +
           Escaped((timeline.utc.empty() ? "" : timeline.utc + ": ") + totals) + "</text>\n";

    // What the colours mean.
    double legendX = 560;
    const auto legend = [&](const char* color, const char* text) {
        svg += "<rect x=\"" + Number(legendX) + "\" y=\"9\" width=\"12\" height=\"10\" fill=\"" +
               color + "\"/><text x=\"" + Number(legendX + 16) + "\" y=\"18\" fill=\"#555555\">" +
               text + "</text>\n";
        legendX += 16 + 7 * static_cast<double>(std::string_view(text).size()) + 14;
    };
    legend("#c8c8c8", "pause");
    legend("#f0a030", "start_when");
    legend("#4a90d9", "wait");
    legend("#2a9d3a", "start");
    legend("#7b3fbf", "window");

    // The axis: grid lines and seconds.
    const double step = TickStep(scale.seconds);
    for (int i = 0; i * step <= scale.seconds + 1e-9; ++i) {
        const double t = i * step;
        const std::string x = Number(scale.X(t));
        svg += "<line x1=\"" + x + "\" y1=\"" + Number(rowsTop - 4) + "\" x2=\"" + x + "\" y2=\"" +
               Number(rowsBottom) + "\" stroke=\"#eeeeee\"/>\n";
        char label[32];
        std::snprintf(label, sizeof label, step < 1 ? "%.1f s" : "%.0f s", t);
        svg += "<text x=\"" + x + "\" y=\"" + Number(rowsBottom + 16) +
               "\" text-anchor=\"middle\" fill=\"#555555\">" + label + "</text>\n";
    }

    for (std::size_t i = 0; i < timeline.rows.size(); ++i) {
        const EntryRow& row = timeline.rows[i];
        const double top = rowsTop + kRowHeight * static_cast<double>(i);
        const double middle = top + kRowHeight / 2;
        svg += "<g class=\"entry\" id=\"entry-" + std::to_string(i) + "\">\n";
        svg += "<text x=\"8\" y=\"" + Number(middle + 4) + "\">" + Escaped(row.name) + "</text>\n";
        for (const Span& span : row.spans) {
            const double x = scale.X(span.from);
            const double width = std::max(scale.X(span.to) - x, 1.0);
            svg += "<rect class=\"span\" x=\"" + Number(x) + "\" y=\"" + Number(top + 5) +
                   "\" width=\"" + Number(width) + "\" height=\"" + Number(kRowHeight - 10) +
                   "\" fill=\"" + SpanColor(span.kind) + "\">" +
                   Title(span.label + " (" + SecondsText(span.from) + " to " +
                         SecondsText(span.to) + ")") +
                   "</rect>\n";
        }
        for (const Mark& mark : row.marks) {
            const std::string x = Number(scale.X(mark.at));
            const std::string title = Title(mark.label);
            switch (mark.kind) {
                case MarkKind::Started:
                    svg += "<line class=\"start\" x1=\"" + x + "\" y1=\"" + Number(top + 2) +
                           "\" x2=\"" + x + "\" y2=\"" + Number(top + kRowHeight - 2) +
                           "\" stroke=\"#2a9d3a\" stroke-width=\"3\">" + title + "</line>\n";
                    break;
                case MarkKind::Failed:
                case MarkKind::Skipped: {
                    const bool failed = mark.kind == MarkKind::Failed;
                    svg += "<text class=\"" + std::string(failed ? "failed" : "skipped") +
                           "\" x=\"" + x + "\" y=\"" + Number(middle + 4) + "\" fill=\"" +
                           (failed ? "#d0302f" : "#777777") + "\">" + (failed ? "&#x2716; " : "") +
                           Escaped(mark.label) + title + "</text>\n";
                    break;
                }
                case MarkKind::Window:
                case MarkKind::StateApplied:
                case MarkKind::StateGivenUp: {
                    const double cx = scale.X(mark.at);
                    const std::string color =
                        mark.kind == MarkKind::StateGivenUp ? "#d0302f" : "#7b3fbf";
                    svg += "<path class=\"window\" d=\"M" + Number(cx) + " " + Number(middle - 6) +
                           " l6 6 l-6 6 l-6 -6 z\" fill=\"" + color + "\">" + title + "</path>\n";
                    break;
                }
            }
        }
        svg += "</g>\n";
    }

    if (!timeline.load.empty()) {
        const double bottom = loadTop + kLoadHeight;
        svg += "<text x=\"8\" y=\"" + Number(loadTop + kLoadHeight / 2 + 4) + "\">machine load (" +
               Escaped(timeline.loadFigures) + ")</text>\n";
        svg += "<rect x=\"" + Number(scale.left) + "\" y=\"" + Number(loadTop) + "\" width=\"" +
               Number(scale.width) + "\" height=\"" + Number(kLoadHeight) +
               "\" fill=\"none\" stroke=\"#dddddd\"/>\n";
        const auto polyline = [&](bool io, const char* color) {
            std::string points;
            for (const LoadPoint& point : timeline.load) {
                if (io && !point.io) continue;
                const double share = std::clamp(io ? *point.io : point.cpu, 0.0, 1.0);
                points +=
                    Number(scale.X(point.t)) + "," + Number(bottom - share * kLoadHeight) + " ";
            }
            if (points.empty()) return;
            svg += "<polyline class=\"load-" + std::string(io ? "io" : "cpu") + "\" points=\"" +
                   points + "\" fill=\"none\" stroke=\"" + color + "\" stroke-width=\"1.5\">" +
                   Title(io ? "disks: share of the time tasks waited for them (or they were busy)"
                            : "CPUs: share of the time tasks waited for one (or they were busy)") +
                   "</polyline>\n";
        };
        polyline(false, "#d0302f");
        polyline(true, "#4a90d9");
    }
    svg += "</svg>\n";
    return svg;
}

}  // namespace zorvi::timeline
