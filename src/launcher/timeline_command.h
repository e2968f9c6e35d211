#pragma once
// --timeline RECORD [-o FILE]: the picture of a run's record, as SVG, on standard output or in a
// file. Needs no display.

#include "launcher/launcher_command.h"
#include "launcher/launcher_end.h"
#include "launcher/report_outlets.h"
#include "launcher/run_system.h"

namespace zorvi::launcher {

LauncherEnd RunTimelineCommand(const LauncherCommand& command, LaunchFiles& files,
                               UserOutput& output);

}  // namespace zorvi::launcher
