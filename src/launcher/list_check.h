#pragma once
// A dry run: the list read exactly as a run reads it, and told entry by entry, with every problem
// that can be seen without starting anything.

#include <string_view>

#include "launcher/launch_run.h"
#include "launcher/launcher_command.h"

namespace zorvi::launcher {

// Shows the report through the platform and ends with 0 when it found no problem, else with
// kExitSomethingFailed (as for a list that cannot be read).
LauncherEnd CheckList(std::string_view listText, CommandLineStyle style, LaunchPlatform& platform,
                      const ListOpener& open, std::size_t listWords = 1);

}  // namespace zorvi::launcher
