#pragma once
// The launcher's --import-autostart: the programs that the desktop starts at login by itself,
// added to a launch list.

#include "autostart/autostart_import.h"
#include "launcher/launcher_command.h"
#include "launcher/launcher_end.h"
#include "launcher/report_outlets.h"
#include "launcher/run_system.h"

namespace zorvi::launcher {

// The programs that the desktop starts at login by itself (system_settings/autostart_programs.h).
class AutostartSource {
public:
    virtual ~AutostartSource() = default;
    virtual autostart::AutostartScan AutostartPrograms() = 0;
};

LauncherEnd RunImportCommand(const LauncherCommand& command, LaunchFiles& files,
                             AutostartSource& desktop, UserOutput& output);

}  // namespace zorvi::launcher
