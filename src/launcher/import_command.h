#pragma once
// The launcher's --import-autostart: the programs that the desktop starts at login by itself,
// added to a launch list.

#include "launcher/launch_platform.h"
#include "launcher/launch_run.h"
#include "launcher/launcher_command.h"

namespace zorvi::launcher {

LauncherEnd RunImportCommand(const LauncherCommand& command, LaunchPlatform& platform);

}  // namespace zorvi::launcher
