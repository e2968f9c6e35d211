/*
 * Turns a run's record into an SVG picture in one pass: the file is read, its events are parsed,
 * the timeline is built and drawn, and the result is shown or written. A step that fails reports
 * its reason and ends the command with kExitSomethingFailed.
 */
#include "launcher/timeline_command.h"

#include "timeline/record_reader.h"
#include "timeline/run_timeline.h"
#include "timeline/timeline_svg.h"

namespace zorvi::launcher {

LauncherEnd RunTimelineCommand(const LauncherCommand& command, LaunchFiles& files,
                               UserOutput& output) {
    const LauncherEnd failed{kExitSomethingFailed, std::nullopt};
    std::string error;
    const std::optional<std::string> text = files.ReadFile(command.list, error);
    if (!text) {
        output.ReportProblem(error);
        return failed;
    }
    const std::vector<timeline::RecordEvent> events = timeline::ReadRecord(*text);
    // A file without a single event, an empty one too, is refused here instead of being drawn as
    // an empty picture.
    if (events.empty()) {
        output.ReportProblem(command.list +
                             ": is no record of a run (zorvi --record FILE LIST makes one)");
        return failed;
    }
    const std::string svg = timeline::TimelineSvg(timeline::BuildTimeline(events));
    if (!command.outputFile) {
        output.ShowText(svg);
        return {};
    }
    if (!files.WriteFile(*command.outputFile, svg, error)) {
        output.ReportProblem(*command.outputFile + ": the picture cannot be written: " + error);
        return failed;
    }
    return {};
}

}  // namespace zorvi::launcher
