#pragma once
// A dry run: the list read exactly as a run reads it, and told entry by entry, with every problem
// that can be seen without starting anything.

#include <optional>
#include <string>
#include <string_view>

#include "launcher/launch_run.h"
#include "launcher/launcher_command.h"

namespace zorvi::launcher {

// Why a run of the list would start nothing, in the user's words: it has no order (as a file that
// is no launch list has none), or each entry of its order is skipped. None when an entry would
// be started.
std::optional<std::string> NothingToRun(LaunchList& list);

// Shows the report through the platform and ends with 0 when it found no problem, else with
// kExitSomethingFailed (as for a list that cannot be read).
LauncherEnd CheckList(std::string_view listText, CommandLineStyle style, LaunchPlatform& platform,
                      const ListOpener& open, std::size_t listWords = 1);

}  // namespace zorvi::launcher
