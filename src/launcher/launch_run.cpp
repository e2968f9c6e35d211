#include "launcher/launch_run.h"

#include <algorithm>

#include "launcher/entry_values.h"
#include "launcher/list_check.h"
#include "launcher/import_command.h"
#include "launcher/login_command.h"
#include "launcher/run_messages.h"
#include "list_format/entry_schema.h"
#include "list_format/list_path.h"
#include "list_format/list_words.h"
#include "list_format/order_entries.h"

namespace zorvi::launcher {

using namespace list_format;

namespace {

void DeleteListIfTemporary(LaunchList& list, LaunchPlatform& platform, const std::string& path) {
    if (!FlagIsOn(config::Temp(), ReadNumber(list, kConfig, config::Temp()))) return;
    platform.RemoveFile(path);
    platform.LogStep("list deleted (temp=1): " + path);
}

// A log that cannot be had is said, and the run goes on without it.
void OpenLogs(const LauncherCommand& command, LaunchPlatform& platform) {
    if (command.logFile) {
        std::string error;
        if (!platform.OpenLogFile(*command.logFile, error)) {
            platform.ReportProblem("the log file " + *command.logFile + " cannot be opened (" +
                                   error + "); the run goes on without it");
        }
    }
    if (command.systemLog && !platform.OpenSystemLog()) {
        platform.ReportProblem("this system has no system log; the run goes on without it");
    }
}

std::string StateWords(platform::WindowState state) {
    switch (state) {
        case platform::WindowState::Maximized: return "maximized";
        case platform::WindowState::Minimized: return "minimized";
        case platform::WindowState::Hidden: return "hidden (minimized, off the task bar)";
        case platform::WindowState::Normal: break;
    }
    return "normal";
}

void LogWindowStates(const std::vector<platform::WindowStateOutcome>& outcomes,
                     LaunchPlatform& platform) {
    if (!platform.Logging()) return;
    for (const platform::WindowStateOutcome& outcome : outcomes) {
        const std::string item = "[" + outcome.tag + "] ";
        const std::string after = std::to_string(outcome.after.count()) + " ms";
        if (outcome.applied) {
            platform.LogStep(item + "window " + StateWords(outcome.state) + ", " + after +
                             " after its start");
        } else {
            platform.LogStep(item + "window=" + std::string(WindowWordFor(outcome.state)) +
                             " given up after " + after +
                             ": no window came (or the program ended first)");
        }
    }
}

}  // namespace

std::optional<std::string> ResolveListPath(std::string_view commandTail, LaunchPlatform& platform) {
    return ListPathFor(commandTail, platform.PathSeparator(),
                       [&platform] { return platform.CurrentDirectory(); });
}

LauncherEnd RunCommand(const LauncherCommand& command, CommandLineStyle style,
                       LaunchPlatform& platform, const ListOpener& open) {
    switch (command.action) {
        case LauncherCommand::Action::Help: platform.ShowText(HelpText(style)); return {};
        case LauncherCommand::Action::Version: platform.ShowText(VersionText()); return {};
        case LauncherCommand::Action::Refuse:
            platform.ReportProblem(command.refusal);
            return {kExitSomethingFailed, std::nullopt};
        case LauncherCommand::Action::LoginAdd:
        case LauncherCommand::Action::LoginRemove:
        case LauncherCommand::Action::LoginList: return RunLoginCommand(command, platform, open);
        case LauncherCommand::Action::ImportAutostart: return RunImportCommand(command, platform);
        case LauncherCommand::Action::Check:
        case LauncherCommand::Action::Run: break;
    }
    OpenLogs(command, platform);
    const bool check = command.action == LauncherCommand::Action::Check;
    platform.LogStep(std::string(kProgramAndVersion) + (check ? " checks " : " runs ") +
                     (command.list.empty() ? std::string("no list") : command.list));
    const LauncherEnd end = check
                                ? CheckList(command.list, style, platform, open, command.listWords)
                                : RunLauncher(command.list, platform, open, command.listWords);
    if (end.stopSignal) {
        platform.LogStep("stopped by signal " + std::to_string(*end.stopSignal) +
                         ", ends as that signal ends a program (exit status " +
                         std::to_string(end.exitCode) + ")");
    } else {
        platform.LogStep("ends with exit code " + std::to_string(end.exitCode));
    }
    return end;
}

ReadableList FindReadableList(std::string_view listText, LaunchPlatform& platform,
                              std::size_t listWords) {
    if (listText.empty()) {
        platform.ReportProblem("no launch list was given (--help tells how to name one)");
        return {std::nullopt, {kExitSomethingFailed, std::nullopt}};
    }
    std::optional<std::string> path = ResolveListPath(listText, platform);
    if (!path) {
        platform.ReportProblem("the current folder cannot be read, so the list " +
                               std::string(listText) +
                               " cannot be found in it: give the list's whole path");
        return {std::nullopt, {kExitNoCurrentDirectory, std::nullopt}};
    }
    if (const platform::ReadCheck check = platform.CheckReadable(*path);
        check.problem != platform::ReadProblem::None) {
        std::string text = UnreadableListText(*path, check);
        if (listWords > 1 && check.problem == platform::ReadProblem::Missing) {
            text += " (the " + std::to_string(listWords) +
                    " words were taken as one name with blanks: one run runs one list)";
        }
        platform.ReportProblem(text);
        return {std::nullopt, {kExitSomethingFailed, std::nullopt}};
    }
    return {std::move(path), {}};
}

LauncherEnd RunLauncher(std::string_view commandTail, LaunchPlatform& platform,
                        const ListOpener& open, std::size_t listWords) {
    const ReadableList readable = FindReadableList(commandTail, platform, listWords);
    if (!readable.path) return readable.end;
    const std::string& path = *readable.path;
    const std::unique_ptr<LaunchList> list = open(path);

    const std::string order = ReadText(*list, kConfig, config::Order());
    if (order.empty()) {
        platform.LogStep("order is empty: nothing to start in " + path);
        DeleteListIfTemporary(*list, platform, path);
        return {};
    }
    platform.LogStep("list " + path + " opened; order=" + order);

    const bool statusShown =
        FlagIsOn(config::Visible(), ReadNumber(*list, kConfig, config::Visible()));
    if (statusShown) platform.CreateStatusWindow(std::string(kFirstStatusText));

    LaunchRun run(platform, *list, path, statusShown);
    for (const std::string& entry : LauncherOrderEntries(order)) {
        run.RunSection(entry);
        if (run.StopSignal()) break;
    }

    DeleteListIfTemporary(*list, platform, path);
    if (statusShown) platform.DestroyStatusWindow();
    // The windows still awaited get their time, in pauses that a stop ends as any other.
    std::optional<int> stop = run.StopSignal();
    while (!stop && platform.WindowStatesPending()) stop = platform.Sleep(kWindowStateLookMs);
    LogWindowStates(platform.TakeWindowStates(), platform);
    if (stop) return {128 + *stop, stop};
    if (run.FailedStarts() > 0) return {kExitSomethingFailed, std::nullopt};
    return {};
}

void LaunchRun::RunSection(const std::string& sectionName) {
    EntryValues entry = ReadEntry(list_, sectionName);
    const std::string item = "[" + sectionName + "] ";
    if (entry.skip == EntryValues::Skip::Disabled) {
        if (platform_.Logging()) platform_.LogStep(item + "skipped: disabled");
        return;
    }
    if (entry.skip == EntryValues::Skip::NoProgram) {
        if (platform_.Logging())
            platform_.LogStep(item +
                              "skipped: no program (its section is missing, or program is empty)");
        return;
    }
    const platform::ProcessStart& start = entry.start;
    const std::int32_t pauseBefore = entry.pauseBefore;
    const std::int32_t pauseAfter = entry.pauseAfter;

    const std::string itemSuffix = " item [" + sectionName + "]...";

    ShowStatus("Pausing for " + std::to_string(pauseBefore) + " milliseconds before" + itemSuffix,
               true);
    if (platform_.Logging())
        platform_.LogStep(item + "pause of " + std::to_string(pauseBefore) + " ms before");
    if (!Pause(pauseBefore)) return;
    BringStatusToTop();

    if (entry.freeMegabytes > 0) FreeMemory(entry.freeMegabytes, itemSuffix);

    ShowStatus("Launching" + itemSuffix, false);
    const platform::StartResult result = platform_.StartProcess(start);

    if (result.Started()) {
        if (platform_.Logging())
            platform_.LogStep(item + "started " + start.program + " (process " +
                              std::to_string(result.processId) + ")");
        if (start.window != platform::WindowState::Normal) {
            const std::int32_t watch = entry.wait == platform::ProgramWait::Window
                                           ? std::max(kWindowStateWatchMs, entry.waitTimeout)
                                           : kWindowStateWatchMs;
            platform_.PutWindowState(result, start.window, sectionName, watch);
        }
        std::int32_t holdFailure = 0;
        if (!WaitForProgram(entry, result, sectionName, holdFailure)) return;
        if (holdFailure > 0) {
            // The end stays in the status window instead of the pause's line.
            const std::int32_t pause = std::max(pauseAfter, holdFailure);
            if (platform_.Logging())
                platform_.LogStep(item + "pause of " + std::to_string(pause) + " ms after");
            if (!Pause(pause)) return;
            BringStatusToTop();
            return;
        }
        ShowStatus("Pausing for " + std::to_string(pauseAfter) + " milliseconds after" + itemSuffix,
                   true);
        if (platform_.Logging())
            platform_.LogStep(item + "pause of " + std::to_string(pauseAfter) + " ms after");
        if (!Pause(pauseAfter)) return;
    } else {
        // The run goes on with the next entry; the failure stands where "Launching" stood, for the
        // pause after, and for long enough to be read.
        ++failedStarts_;
        const char separator = platform_.PathSeparator();
        platform_.ReportProblem(StartFailureText(listPath_, sectionName, start, result, separator));
        ShowStatus(StartFailureStatus(sectionName, start, result, separator), true);
        const std::int32_t pause =
            statusShown_ ? std::max(pauseAfter, kShortestFailureShownMs) : pauseAfter;
        if (platform_.Logging())
            platform_.LogStep(item + "pause of " + std::to_string(pause) + " ms after");
        if (!Pause(pause)) return;
    }
    BringStatusToTop();
}

bool LaunchRun::WaitForProgram(const EntryValues& entry, const platform::StartResult& started,
                               const std::string& sectionName, std::int32_t& holdFailure) {
    using How = platform::WaitEnd::How;
    if (entry.wait == platform::ProgramWait::None) return true;
    const std::string item = "[" + sectionName + "] ";
    const std::string timeout = std::to_string(entry.waitTimeout) + " ms";
    const bool forWindow = entry.wait == platform::ProgramWait::Window;
    ShowStatus(forWindow ? "Waiting for the window of item [" + sectionName + "]..."
                         : "Waiting for item [" + sectionName + "] to end...",
               true);
    if (platform_.Logging())
        platform_.LogStep(item + (forWindow ? "waits for its window" : "waits for its end") +
                          ", at most " + timeout);
    const platform::WaitEnd end = platform_.WaitForProgram(started, entry.wait, entry.waitTimeout);
    std::string outcome;
    switch (end.how) {
        case How::Stopped: stopSignal_ = end.stopSignal; return false;
        case How::Done:
            if (forWindow) {
                outcome = "its window is shown";
                break;
            }
            outcome = ProgramEndWords(end);
            ShowStatus("Item [" + sectionName + "] " + outcome + ".", true);
            if (statusShown_ && EndedBadly(end)) holdFailure = kShortestFailureShownMs;
            break;
        case How::TimedOut:
            outcome = forWindow ? "no window within " + timeout + "; the run goes on"
                                : "still runs after " + timeout + "; the run goes on";
            break;
        case How::EndedWithoutWindow:
            outcome = ProgramEndWords(end) + " without showing a window";
            break;
        case How::CannotSee:
            outcome =
                "its window cannot be seen (no X display, or it has gone or does not answer); the run goes on";
            break;
    }
    if (platform_.Logging()) platform_.LogStep(item + outcome);
    return true;
}

bool LaunchRun::Pause(std::int32_t milliseconds) {
    stopSignal_ = platform_.Sleep(milliseconds);
    return !stopSignal_;
}

void LaunchRun::FreeMemory(std::int16_t megabytes, const std::string& itemSuffix) {
    // 64 bits: the largest field value, 32767 megabytes, does not fit a 32-bit byte count.
    const std::uint64_t bytes = static_cast<std::uint64_t>(megabytes) * 1048576u;
    if (platform_.AvailablePhysicalMemory() >= bytes) return;
    ShowStatus("Trying to free up " + std::to_string(megabytes) + " megs before" + itemSuffix,
               true);
    if (platform_.Logging())
        platform_.LogStep("memory short: freeing " + std::to_string(megabytes) + " MB before" +
                          itemSuffix);
    platform_.AllocateAndTouch(bytes);
}

void LaunchRun::ShowStatus(const std::string& text, bool bringToTop) {
    if (!statusShown_) return;
    platform_.SetStatusText(text);
    if (bringToTop) platform_.BringStatusToTop();
}

void LaunchRun::BringStatusToTop() {
    if (statusShown_) platform_.BringStatusToTop();
}

}  // namespace zorvi::launcher
