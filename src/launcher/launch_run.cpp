/*
 * Carries out one run, from the command tail to the exit code. RunLauncher finds and opens the
 * list, then hands the names in its order to a LaunchRun one at a time. For each entry that object
 * checks, pauses, waits for conditions, starts the program and waits for it, telling the report as
 * it goes. A stop is kept in the LaunchRun, and the loop over the entries looks at it after each
 * one. The temporary list is deleted once the entries are done, before the last look at pending
 * window states.
 */
#include "launcher/launch_run.h"

#include <algorithm>

#include "launcher/entry_values.h"
#include "launcher/readable_list.h"
#include "launcher/run_messages.h"
#include "list_format/entry_schema.h"
#include "list_format/order_entries.h"

namespace zorvi::launcher {

using namespace list_format;

namespace {

// The flag that allows the deletion stands in the list itself, so it has to be read before the
// file goes.
void DeleteListIfTemporary(LaunchList& list, LaunchFiles& files, RunReport& report,
                           const std::string& path) {
    if (!FlagIsOn(config::Temp(), ReadNumber(list, kConfig, config::Temp()))) return;
    files.RemoveFile(path);
    report.Tell(event::ListDeleted{path});
}

void TellWindowStates(const std::vector<platform::WindowStateOutcome>& outcomes,
                      std::string_view unseenDesktop, RunReport& report) {
    // The unseen desktop goes only with states given up, where it can account for a window that
    // was not found.
    for (const platform::WindowStateOutcome& outcome : outcomes) {
        if (outcome.applied) {
            report.Tell(event::StateApplied{outcome.tag, outcome.state, outcome.after});
        } else {
            report.Tell(event::StateGivenUp{outcome.tag, outcome.state, outcome.after,
                                            unseenDesktop, outcome.noEffect});
        }
    }
}

}  // namespace

// A list that cannot be read ends the run with the code FindReadableList chose. Otherwise a stop
// decides the exit code first, then failed starts, and only a run with neither returns the default
// end.
LauncherEnd RunLauncher(std::string_view commandTail, const RunSystem& system, RunReport& report,
                        const ListOpener& open, std::size_t listWords) {
    const ReadableList readable = FindReadableList(commandTail, system.files, report, listWords);
    if (!readable.path) return readable.end;
    const std::string& path = *readable.path;
    const std::unique_ptr<LaunchList> list = open(path);

    const std::string order = ReadText(*list, kConfig, config::Order());
    // With no order there is nothing to run, but a temporary list is still deleted. No LaunchRun
    // is made and the run does not count as failed.
    if (order.empty()) {
        report.Tell(event::NothingToStart{path});
        DeleteListIfTemporary(*list, system.files, report, path);
        return {};
    }
    const bool statusShown =
        FlagIsOn(config::Visible(), ReadNumber(*list, kConfig, config::Visible()));
    report.Tell(event::ListOpened{path, order, statusShown});

    // Lives until the function returns, so its load watching, set up in the constructor, is taken
    // back only after the last wait for windows.
    LaunchRun run(system, report, *list, path, statusShown);
    for (const std::string& entry : LauncherOrderEntries(order)) {
        run.RunSection(entry);
        // RunSection returns nothing, so this is where a stop during an entry's pause or wait
        // keeps the next entry from starting.
        if (run.StopSignal()) break;
    }

    DeleteListIfTemporary(*list, system.files, report, path);
    report.Tell(event::EntriesDone{});
    // The windows still awaited get their time, in pauses that a stop ends as any other; where
    // the session's own windows cannot be seen, a window still awaited may never be seen, and
    // the launcher does not stay for it.
    const std::string& unseenDesktop = run.UnseenDesktop();
    // A stop that ended the entries also skips this wait. The pause below goes past the LaunchRun,
    // so a stop that comes here is told here and kept in the local variable.
    std::optional<int> stop = run.StopSignal();
    while (!stop && unseenDesktop.empty() && system.programs.WindowStatesPending()) {
        stop = system.pauses.PauseUnlessStopped(kWindowStateLookMs);
        if (stop) report.Tell(event::Stopped{*stop});
    }
    // Needed after a stop or an unseen desktop too: taking the outcomes gives up what is still
    // pending, so each state asked for gets its line in the report.
    TellWindowStates(system.programs.TakeWindowStates(), unseenDesktop, report);
    // Signal 15, for example, gives 143. The stop goes before failed starts, so a stopped run with
    // failures still tells its signal.
    if (stop) return {128 + *stop, stop};
    if (run.FailedStarts() > 0) return {kExitSomethingFailed, std::nullopt};
    return {};
}

// Takes one entry through its steps. A skipped entry returns before any pause, and a stop returns
// at once without the pause after. A failed start does not return early: it is counted, shown and
// followed by the pause like a success.
void LaunchRun::RunSection(const std::string& sectionName) {
    const EntryValues entry = ReadEntry(list_, sectionName);
    if (entry.skip != EntryValues::Skip::None) {
        report_.Tell(event::Skipped{sectionName, entry.skip == EntryValues::Skip::Disabled
                                                     ? event::SkipReason::Disabled
                                                     : event::SkipReason::NoProgram});
        return;
    }
    const platform::ProcessStart& start = entry.start;
    // Without a machine to ask, only_if is not looked at and the entry runs as if it had none. The
    // check stands before the pause, so an entry that is skipped costs no time.
    if (system_.machine != nullptr && !entry.onlyIf.empty()) {
        const std::optional<std::string> unmet = UnmetCondition(
            entry.onlyIf, *system_.machine, system_.programs.WindowSession(), start.program);
        if (unmet) {
            report_.Tell(event::Skipped{sectionName, event::SkipReason::Condition, *unmet});
            return;
        }
    }

    report_.Tell(event::PausingBefore{sectionName, entry.pauseBefore});
    if (!PauseUnlessStopped(entry.pauseBefore, sectionName)) return;
    if (!AwaitStartConditions(entry, sectionName)) return;

    // Comes after the pause and the start conditions, so that free memory is measured just before
    // the program needs it.
    if (entry.freeMegabytes > 0) FreeMemory(entry.freeMegabytes, sectionName);

    report_.Tell(event::Starting{sectionName, start});
    // Following begins before the start, so that a window shown at once falls within it. It is
    // asked for only when a window state or a wait for the window needs it.
    if (start.window != platform::WindowState::Normal ||
        entry.wait == platform::ProgramWait::Window) {
        system_.programs.FollowWindows();
    }
    const platform::StartResult result = system_.programs.StartProcess(start);

    std::int32_t pauseAfter = entry.pauseAfter;
    bool endShown = false;
    if (result.Started()) {
        // The load seen so far was measured without this program, so a later entry that waits for
        // an idle machine must not build on it.
        if (calm_) calm_->Forget();
        report_.Tell(event::Started{sectionName, start, result.processId});
        if (start.window != platform::WindowState::Normal) {
            // A wait for the window of 60000 ms makes the watch 60000; one of 10000 leaves it at
            // 30000. The state is asked for before the wait below, so it can be put while the run
            // waits.
            const std::int32_t watch = entry.wait == platform::ProgramWait::Window
                                           ? std::max(kWindowStateWatchMs, entry.waitTimeout)
                                           : kWindowStateWatchMs;
            system_.programs.PutWindowState(result, start.window, sectionName, watch);
        }
        std::int32_t holdFailure = 0;
        if (!WaitForProgram(entry, result, sectionName, holdFailure)) return;
        if (holdFailure > 0) {
            // The end stays in the status window instead of the pause's line.
            pauseAfter = std::max(pauseAfter, holdFailure);
            endShown = true;
        }
    } else {
        // The run goes on with the next entry; the failure stands where "Launching" stood, for the
        // pause after, and for long enough to be read.
        ++failedStarts_;
        report_.Tell(event::StartFailed{listPath_, sectionName, start, result,
                                        system_.files.PathSeparator()});
        // With no status window there is nothing to read, so the entry's own pause stands.
        if (statusShown_) pauseAfter = std::max(pauseAfter, kShortestFailureShownMs);
        endShown = true;
    }
    report_.Tell(event::PausingAfter{sectionName, pauseAfter, endShown});
    // The result can be dropped because this is the last step; a stop stays in stopSignal_ for the
    // caller's loop.
    PauseUnlessStopped(pauseAfter, sectionName);
}

// False means only that a stop was asked. A timeout or a window that cannot be seen returns true,
// and the run goes on.
bool LaunchRun::WaitForProgram(const EntryValues& entry, const platform::StartResult& started,
                               const std::string& sectionName, std::int32_t& holdFailure) {
    using How = platform::WaitEnd::How;
    if (entry.wait == platform::ProgramWait::None) return true;
    report_.Tell(event::Waiting{sectionName, entry.wait, entry.waitTimeout});
    // A window that may never be seen is not waited for: the whole timeout would be lost on
    // every program that speaks the session's own protocol.
    if (entry.wait == platform::ProgramWait::Window && !unseenDesktop_.empty()) {
        report_.Tell(event::WaitEnded{
            sectionName, entry.wait, entry.waitTimeout,
            platform::WaitEnd{
                .how = How::CannotSee, .exitCode = {}, .endSignal = {}, .stopSignal = {}},
            unseenDesktop_});
        return true;
    }
    const platform::WaitEnd end =
        system_.programs.WaitForProgram(started, entry.wait, entry.waitTimeout);
    report_.Tell(event::WaitEnded{sectionName, entry.wait, entry.waitTimeout, end});
    if (end.how == How::Stopped) {
        NoteStop(end.stopSignal);
        return false;
    }
    // Only a wait for the program's end brings an exit code or signal to judge; other waits leave
    // holdFailure as the caller set it.
    if (end.how == How::Done && entry.wait == platform::ProgramWait::Exit && statusShown_ &&
        EndedBadly(end)) {
        holdFailure = kShortestFailureShownMs;
    }
    return true;
}

// Looks at the conditions again and again, with pauses between. When the time runs out it reports
// what has not come and still returns true, so the entry starts anyway; only a stop returns false.
bool LaunchRun::AwaitStartConditions(const EntryValues& entry, const std::string& sectionName) {
    MachineReadiness* machine = system_.readiness;
    if (machine == nullptr) return true;
    // calm_ is filled by the constructor exactly when readiness is there, so the null check above
    // also covers this dereference.
    StartConditions conditions(entry.startWhen, *machine, *calm_);
    const std::int64_t began = machine->NowMs();
    std::vector<const Condition*> pending = conditions.Pending();
    const std::string untold = WrittenWords(conditions.Untold());
    // Conditions that are only untold cause no wait, but they go on into the loop, whose first
    // turn reports them and returns.
    if (pending.empty() && untold.empty()) return true;
    const std::string words = WrittenWords(pending);
    const std::string awaited = WhatIsAwaited(pending);
    if (!pending.empty()) {
        report_.Tell(event::AwaitingStart{sectionName, words, awaited, entry.startTimeout});
    }
    for (;;) {
        const std::int64_t waited = machine->NowMs() - began;
        const auto after = std::chrono::milliseconds(waited);
        // Looked at before the timeout, so conditions that came true during the last pause count
        // as met even when the time is up.
        if (pending.empty()) {
            report_.Tell(event::StartAwaited{.section = sectionName,
                                             .after = after,
                                             .timeoutMs = entry.startTimeout,
                                             .untold = untold});
            return true;
        }
        // A timeout of 0 gives up on the first turn, without a pause.
        if (waited >= entry.startTimeout) {
            const std::string notCome = WrittenWords(pending);
            const std::string notComeAwaited = WhatIsAwaited(pending);
            report_.Tell(event::StartAwaited{.section = sectionName,
                                             .after = after,
                                             .notCome = notCome,
                                             .notComeAwaited = notComeAwaited,
                                             .timeoutMs = entry.startTimeout,
                                             .untold = untold});
            return true;
        }
        // Above 0 here, since the timeout was just ruled out. With 5000 ms allowed and 4950 gone,
        // the next pause is at most 50, so the wait does not overrun by a whole look.
        const auto left = static_cast<int>(entry.startTimeout - waited);
        NoteStop(system_.pauses.PauseUnlessStopped(std::min(left, kStartConditionLookMs)));
        if (stopSignal_) return false;
        pending = conditions.Pending();
    }
}

// PauseEnded is told only for a pause that ran its time; a stopped one is told as Stopped by
// NoteStop.
bool LaunchRun::PauseUnlessStopped(std::int32_t milliseconds, const std::string& sectionName) {
    NoteStop(system_.pauses.PauseUnlessStopped(milliseconds));
    if (stopSignal_) return false;
    report_.Tell(event::PauseEnded{sectionName});
    return true;
}

// An empty signal is stored as well and would wipe out an earlier stop. That holds only because
// callers make no further pause once a stop is noted.
void LaunchRun::NoteStop(std::optional<int> signal) {
    stopSignal_ = signal;
    if (stopSignal_) report_.Tell(event::Stopped{*stopSignal_});
}

// megabytes must be above 0, as RunSection sees to: a negative value would turn into a huge
// unsigned count. For 512 the count is 536870912 bytes.
void LaunchRun::FreeMemory(std::int16_t megabytes, const std::string& sectionName) {
    // 64 bits: the largest field value, 32767 megabytes, does not fit a 32-bit byte count.
    const std::uint64_t bytes = static_cast<std::uint64_t>(megabytes) * 1048576u;
    if (system_.memory.AvailablePhysicalMemory() >= bytes) return;
    report_.Tell(event::FreeingMemory{sectionName, megabytes});
    // Touches the whole amount asked for, not just what is lacking: with 300 MB free and 512
    // asked, it allocates 512.
    system_.memory.AllocateAndTouch(bytes);
}

}  // namespace zorvi::launcher
