/*
 * Turns the events of a run's record, taken in the order given, into rows of spans and marks, with
 * totals for the picture. One pass does it: events about the run or the machine fill their fields
 * directly, while events with an entry go to a row and add a span or a mark there. At most one
 * span is open at a time. It is stored when it closes, and an event that tells how a wait went
 * then completes the label of the stored span, so the order of the events matters.
 */
#include "timeline/run_timeline.h"

#include <algorithm>
#include <cstdio>

namespace zorvi::timeline {
namespace {

std::string Milliseconds(double value) {
    char text[32];
    std::snprintf(text, sizeof text, "%.0f ms", value);
    return text;
}

// The row an event of the entry belongs to: the newest of its name; a new one where an entry
// begins (its pause before, or its skip).
EntryRow& RowFor(RunTimeline& timeline, const RecordEvent& event) {
    const std::string name = event.Text("entry");
    const bool begins = event.event == "pause_before" || event.event == "skipped";
    if (!begins) {
        // Searched from the back, so that with two entries of one name, what follows the second
        // one's pause or skip goes to the second row.
        for (auto row = timeline.rows.rbegin(); row != timeline.rows.rend(); ++row) {
            if (row->name == name) return *row;
        }
    }
    // Also reached when no row has the name yet, as for an entry whose first event is its start.
    timeline.rows.push_back(EntryRow{name, {}, {}});
    return timeline.rows.back();
}

// A span open in a row until the next event of that row.
struct OpenSpan {
    EntryRow* row = nullptr;
    Span span;
};

void Close(std::optional<OpenSpan>& open, double at) {
    if (!open) return;
    // A span never ends before it begins, even when the times in the record run backwards.
    open->span.to = std::max(at, open->span.from);
    open->row->spans.push_back(open->span);
    // Emptied, so that a further call does nothing until another span begins.
    open.reset();
}

std::string WaitLabel(const RecordEvent& event) {
    const std::string what = event.Text("for");
    return what == "window"    ? "waits for its window"
           : what == "settled" ? "waits until it has settled"
                               : "waits for its end";
}

}  // namespace

std::string SecondsText(double seconds) {
    char text[32];
    std::snprintf(text, sizeof text, "%.3f s", seconds);
    return text;
}

RunTimeline BuildTimeline(const std::vector<RecordEvent>& events) {
    RunTimeline timeline;
    std::optional<OpenSpan> open;
    // When each row's program started, for its window states, which count from there.
    std::vector<std::pair<EntryRow*, double>> starts;
    for (const RecordEvent& event : events) {
        // The greatest time, not simply the last, and taken before the kinds are told apart, so
        // that an event passed over below still lengthens the axis.
        timeline.end = std::max(timeline.end, event.t);
        const std::string& kind = event.event;
        if (kind == "record") {
            timeline.utc = event.Text("utc");
            continue;
        }
        if (kind == "list_opened") {
            timeline.list = event.Text("path");
            continue;
        }
        if (kind == "load") {
            timeline.loadFigures = event.Text("figures");
            // A missing CPU figure counts as 0, while a missing disk figure stays empty, so that
            // the drawing can leave that point out of its curve.
            timeline.load.push_back(
                LoadPoint{event.t, event.Number("cpu").value_or(0), event.Number("io")});
            continue;
        }
        if (kind == "ended") {
            Close(open, event.t);
            // Set to 0 when the event has no figure, because a value here also tells that the
            // record reaches the end of the run.
            timeline.exitCode = static_cast<int>(event.Number("exit_code").value_or(0));
            continue;
        }
        // Dealt with before the shared part below, so a window state leaves an open span running.
        if (kind == "window_state") {
            EntryRow& row = RowFor(timeline, event);
            double startedAt = event.t;
            for (const auto& [startRow, at] : starts) {
                if (startRow == &row) startedAt = at;
            }
            // The mark's place is counted from startedAt, not from the time of this event: 2.0 s
            // and 350 ms give 2.35 s.
            const double at = startedAt + event.Number("after_start_ms").value_or(0) / 1000.0;
            const bool applied = event.Number("applied").value_or(0) != 0;
            std::string label =
                "window=" + event.Text("state") + (applied ? " applied " : " given up ") +
                Milliseconds(event.Number("after_start_ms").value_or(0)) + " after the start";
            if (!event.Text("no_effect").empty()) label += ": " + event.Text("no_effect");
            row.marks.push_back(
                Mark{applied ? MarkKind::StateApplied : MarkKind::StateGivenUp, at, label});
            if (applied) {
                timeline.lastWindow = std::max(timeline.lastWindow.value_or(0), at);
            } else {
                ++timeline.problems;
            }
            continue;
        }
        if (event.texts.count("entry") == 0) continue;
        EntryRow& row = RowFor(timeline, event);
        if (open && open->row == &row) Close(open, event.t);
        if (open && open->row != &row) Close(open, event.t);
        const auto begin = [&](SpanKind span, std::string label) {
            // The end is provisional and equals the beginning; Close puts in the real one.
            open = OpenSpan{&row, Span{span, event.t, event.t, std::move(label)}};
        };
        if (kind == "pause_before") {
            begin(SpanKind::PauseBefore,
                  "pause before: " + Milliseconds(event.Number("ms").value_or(0)));
        } else if (kind == "pause_after") {
            begin(SpanKind::PauseAfter,
                  "pause after: " + Milliseconds(event.Number("ms").value_or(0)));
        } else if (kind == "start_awaiting") {
            begin(SpanKind::AwaitStart, "waits to start until: " + event.Text("words"));
        } else if (kind == "waiting") {
            begin(SpanKind::Wait, WaitLabel(event));
        } else if (kind == "start_awaited") {
            // This event has just closed the wait it reports on, so that span is the row's last.
            // If the row ends in another kind of span, no label is completed and no problem is
            // counted.
            if (!row.spans.empty() && row.spans.back().kind == SpanKind::AwaitStart) {
                Span& span = row.spans.back();
                span.label +=
                    event.Text("not_come").empty()
                        ? ": ready after " + Milliseconds(event.Number("after_ms").value_or(0))
                        : ": " + event.Text("not_come") + " did not come in time";
                if (!event.Text("not_come").empty()) ++timeline.problems;
            }
        } else if (kind == "wait_ended") {
            if (!row.spans.empty() && row.spans.back().kind == SpanKind::Wait) {
                // The duration comes from the stored span, whose end Close has set to the time of
                // this event.
                row.spans.back().label += ": " + event.Text("how") + " after " +
                                          SecondsText(row.spans.back().to - row.spans.back().from);
            }
            if (event.Text("for") == "window" && event.Text("how") == "done") {
                row.marks.push_back(
                    Mark{MarkKind::Window, event.t, "window shown at " + SecondsText(event.t)});
                timeline.lastWindow = std::max(timeline.lastWindow.value_or(0), event.t);
            }
            // Counted whether or not a span was found above.
            if (event.Text("how") == "timed_out") ++timeline.problems;
        } else if (kind == "started") {
            // Numbers are read as double; without the cast, process 4711 would print as
            // 4711.000000.
            const auto pid = static_cast<long long>(event.Number("pid").value_or(0));
            row.marks.push_back(Mark{MarkKind::Started, event.t,
                                     "started " + event.Text("program") + " (process " +
                                         std::to_string(pid) + ") at " + SecondsText(event.t)});
            starts.emplace_back(&row, event.t);
            timeline.lastStart = std::max(timeline.lastStart.value_or(0), event.t);
        } else if (kind == "start_failed") {
            row.marks.push_back(
                Mark{MarkKind::Failed, event.t,
                     "could not start " + event.Text("program") + ": " + event.Text("reason")});
            ++timeline.problems;
        } else if (kind == "skipped") {
            const std::string why = event.Text("why");
            // A reason other than the two known ones is shown as it stands.
            row.marks.push_back(
                Mark{MarkKind::Skipped, event.t,
                     "skipped: " + (why == "condition"    ? event.Text("condition")
                                    : why == "no_program" ? std::string("no program")
                                                          : why)});
        }
    }
    // A record that breaks off can leave a span open; it is drawn up to the greatest time known.
    Close(open, timeline.end);
    return timeline;
}

}  // namespace zorvi::timeline
