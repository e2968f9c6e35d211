#pragma once
// The list that the command line names, found and known to be readable before anything of it is
// read: for a run and for a check alike.

#include <cstddef>
#include <optional>
#include <string>
#include <string_view>

#include "launcher/launcher_end.h"
#include "launcher/run_report.h"
#include "launcher/run_system.h"

namespace zorvi::launcher {

// The list path for the command-line text (list_format::ListPathFor with the system's separator
// and current directory). None when a bare file name meets a current directory that cannot be read.
std::optional<std::string> ResolveListPath(std::string_view commandTail, LaunchFiles& files);

// The path of the list that the command line names, once it is known to be readable; else none,
// the report has been told why, and end says how the launcher ends.
struct ReadableList {
    std::optional<std::string> path;
    LauncherEnd end;
};
// listWords: how many command-line words made the name; with more than one, a missing file is
// told with the reminder that the words were one name.
ReadableList FindReadableList(std::string_view listText, LaunchFiles& files, RunReport& report,
                              std::size_t listWords = 1);

}  // namespace zorvi::launcher
