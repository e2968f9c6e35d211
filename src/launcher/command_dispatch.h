#pragma once
// What the command line asks for, handed to the part that does it: the usage, the version, a
// refusal of a wrong command line, --login, --import-autostart, --check, or the run.

#include "launcher/import_command.h"
#include "launcher/launch_list.h"
#include "launcher/launcher_command.h"
#include "launcher/launcher_end.h"
#include "launcher/login_command.h"
#include "launcher/report_outlets.h"
#include "launcher/run_system.h"

namespace zorvi::launcher {

// Every part of the system that some command needs; each command is given only its own.
struct LauncherSystem {
    RunSystem run;
    UserOutput& output;
    StatusWindows& statusWindows;
    RunLogs& logs;
    LoginLists& login;
    AutostartSource& autostart;
};

// A check and a run report to standard error, the status window and the logs asked for, from the
// command line's list to the launcher's end.
LauncherEnd RunCommand(const LauncherCommand& command, CommandLineStyle style,
                       const LauncherSystem& system, const ListOpener& open);

}  // namespace zorvi::launcher
