/*
 * Carries out a parsed command line. Commands that need no run report are answered inside the
 * switch and return at once. Check and run leave the switch and share the rest: the logs and the
 * optional record are opened, Began is told, the list is checked or run, and Ended passes on the
 * same end that the caller receives.
 */
#include "launcher/command_dispatch.h"

#include "launcher/launch_run.h"
#include "launcher/list_check.h"
#include "launcher/report_sinks.h"
#include "launcher/timeline_command.h"

namespace zorvi::launcher {

LauncherEnd RunCommand(const LauncherCommand& command, CommandLineStyle style,
                       const LauncherSystem& system, const ListOpener& open) {
    using Action = LauncherCommand::Action;
    switch (command.action) {
        case Action::Help: system.output.ShowText(HelpText(style)); return {};
        case Action::Version: system.output.ShowText(VersionText()); return {};
        case Action::Refuse:
            system.output.ReportProblem(command.refusal);
            return {kExitSomethingFailed, std::nullopt};
        case Action::LoginAdd:
            // Adding is the one login action that passes a hint worked out from the window
            // session.
            return RunLoginCommand(command, system.run.files, system.login, system.output, open,
                                   platform::WindowsHint(system.run.programs.WindowSession()));
        case Action::LoginRemove:
        case Action::LoginList:
            return RunLoginCommand(command, system.run.files, system.login, system.output, open);
        case Action::ImportAutostart:
            return RunImportCommand(command, system.run.files, system.autostart, system.output);
        case Action::Timeline: return RunTimelineCommand(command, system.run.files, system.output);
        // There is no default label, so a compiler that warns about switches can point out a new
        // action without a case; such an action would otherwise go on to the run below.
        case Action::Check:
        case Action::Run: break;
    }
    UserRunReport report(system.output, system.statusWindows);
    // Opened before Began is told, so that the logs can take the report from its first event.
    report.OpenLogs(command.logFile, command.systemLog, system.logs);
    // A record file named on the command line goes before the kept one: with recordFile and
    // keepRecord both set, only recordFile is opened. A kept record is filed under its list, so an
    // empty list name gets none.
    if (command.recordFile) {
        report.OpenRecord(*command.recordFile, system.logs, system.run.readiness);
    } else if (command.keepRecord && !command.list.empty()) {
        report.OpenKeptRecord(command.list, system.run.files.PathSeparator(), system.logs,
                              system.run.readiness);
    }
    const bool check = command.action == Action::Check;
    report.Tell(event::Began{check, command.list});
    const LauncherEnd end =
        check ? CheckList(command.list, style, system.run, system.output, report, open,
                          command.listWords)
              : RunLauncher(command.list, system.run, report, open, command.listWords);
    report.Tell(event::Ended{end.exitCode, end.stopSignal});
    return end;
}

}  // namespace zorvi::launcher
