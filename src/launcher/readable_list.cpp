/*
 * Turns the words that name a list into a path and checks that it can be read, telling the report
 * about each failure and pairing it with the exit code to end with.
 */
#include "launcher/readable_list.h"

#include <utility>

#include "list_format/list_path.h"

namespace zorvi::launcher {

std::optional<std::string> ResolveListPath(std::string_view commandTail, LaunchFiles& files) {
    // The current directory is handed over as a function, so it is read only if the path rule
    // calls for it.
    return list_format::ListPathFor(commandTail, files.PathSeparator(),
                                    [&files] { return files.CurrentDirectory(); });
}

ReadableList FindReadableList(std::string_view listText, LaunchFiles& files, RunReport& report,
                              std::size_t listWords) {
    if (listText.empty()) {
        report.Tell(event::NoListGiven{});
        return {std::nullopt, {kExitSomethingFailed, std::nullopt}};
    }
    std::optional<std::string> path = ResolveListPath(listText, files);
    if (!path) {
        report.Tell(event::NoCurrentFolder{listText});
        return {std::nullopt, {kExitNoCurrentDirectory, std::nullopt}};
    }
    // Checked after resolving, so the message names the path that was really tried.
    if (const platform::ReadCheck check = files.CheckReadable(*path);
        check.problem != platform::ReadProblem::None) {
        report.Tell(event::ListUnreadable{*path, check, listWords});
        return {std::nullopt, {kExitSomethingFailed, std::nullopt}};
    }
    return {std::move(path), {}};
}

}  // namespace zorvi::launcher
