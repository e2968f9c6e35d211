#pragma once
// A dry run: the list read exactly as a run reads it, and told entry by entry, with every problem
// that can be seen without starting anything.

#include <optional>
#include <string>
#include <string_view>

#include "launcher/launch_list.h"
#include "launcher/launcher_command.h"
#include "launcher/launcher_end.h"
#include "launcher/report_outlets.h"
#include "launcher/run_report.h"
#include "launcher/run_system.h"

namespace zorvi::launcher {

// Why a run of the list would start nothing, in the user's words: it has no order (as a file that
// is no launch list has none), or each entry of its order is skipped. None when an entry would
// be started.
std::optional<std::string> NothingToRun(LaunchList& list);

// Shows the check's findings on the output and ends with 0 when it found no problem, else with
// kExitSomethingFailed (as for a list that cannot be read, which is told to the report). It asks
// the programs only what a start would meet, and starts, waits and pauses for nothing.
LauncherEnd CheckList(std::string_view listText, CommandLineStyle style, const RunSystem& system,
                      UserOutput& output, RunReport& report, const ListOpener& open,
                      std::size_t listWords = 1);

}  // namespace zorvi::launcher
