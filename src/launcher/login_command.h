#pragma once
// The launcher's --login: setting a list to run at login, no more, and telling which lists do.

#include "launcher/launch_platform.h"
#include "launcher/launch_run.h"
#include "launcher/launcher_command.h"

namespace zorvi::launcher {

// The list's absolute path for an entry that runs it from any folder: a relative name is taken
// from the current folder. None when the current folder is needed and cannot be read.
std::optional<std::string> AbsoluteListPath(std::string_view listText, LaunchPlatform& platform);

// --login add, remove or list. open reads a list that is to be added, which must have something
// to run.
LauncherEnd RunLoginCommand(const LauncherCommand& command, LaunchPlatform& platform,
                            const ListOpener& open);

}  // namespace zorvi::launcher
