/*
 * Turns the events of a run into words and hands them to the places where a user reads them. Each
 * event holds a variant, and a sink visits it with a stateless set of overloads: ProblemWords
 * serves standard error and the logs, StepWords the logs, StatusWords the window. A template
 * overload in each set catches the events that it has no words for. UserRunReport owns the sinks
 * and passes events on through fanOut_, so a sink gets nothing that was told before it was added,
 * and an outlet that fails to open is reported through those already there.
 */
#include "launcher/report_sinks.h"

#include "launcher/kept_record.h"
#include "launcher/launcher_command.h"
#include "launcher/run_messages.h"
#include "launcher/run_record.h"
#include "list_format/list_words.h"
#include "list_format/order_entries.h"

namespace zorvi::launcher {
namespace {

using platform::ProgramWait;
using How = platform::WaitEnd::How;

std::string Item(std::string_view section) { return "[" + std::string(section) + "] "; }

// Begins with its own blank, so callers end their words bare: "Launching" with the section mail
// becomes "Launching item [mail]...".
std::string ItemSuffix(std::string_view section) {
    return " item [" + std::string(section) + "]...";
}

// Exit and None leave the switch and share the last wording, so a wait without a kind of its own
// reads as a wait for the end.
std::string WaitWords(ProgramWait wait) {
    switch (wait) {
        case ProgramWait::Window: return "waits for its window";
        case ProgramWait::Settled: return "waits until it has settled";
        case ProgramWait::Exit:
        case ProgramWait::None: break;
    }
    return "waits for its end";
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

// What went wrong, for standard error and the logs alike; none for a step.
struct ProblemWords {
    using Text = std::optional<std::string>;

    Text operator()(const event::NoListGiven&) const {
        return "no launch list was given (--help tells how to name one)";
    }
    Text operator()(const event::NoCurrentFolder& e) const {
        return "the current folder cannot be read, so the list " + std::string(e.list) +
               " cannot be found in it: give the list's whole path";
    }
    Text operator()(const event::ListUnreadable& e) const {
        std::string text = UnreadableListText(std::string(e.path), e.check);
        // The reminder is added only when the file is missing and the name came from several
        // words. The two words "my list" that match no file give "(the 2 words were taken as one
        // name with blanks...)"; a file that exists but may not be read gets no such hint, since
        // the name was right.
        if (e.listWords > 1 && e.check.problem == platform::ReadProblem::Missing) {
            text += " (the " + std::to_string(e.listWords) +
                    " words were taken as one name with blanks: one run runs one list)";
        }
        return text;
    }
    Text operator()(const event::LogFileUnavailable& e) const {
        return "the log file " + std::string(e.path) + " cannot be opened (" +
               std::string(e.error) + "); the run goes on without it";
    }
    Text operator()(const event::RecordFileUnavailable& e) const {
        return "the record file " + std::string(e.path) + " cannot be opened (" +
               std::string(e.error) + "); the run goes on without it";
    }
    Text operator()(const event::KeptRecordUnavailable& e) const {
        return "this run's record cannot be kept (" + std::string(e.error) +
               "); the run goes on without it";
    }
    Text operator()(const event::NoSystemLog&) const {
        return "this system has no system log; the run goes on without it";
    }
    Text operator()(const event::StartFailed& e) const {
        return StartFailureText(std::string(e.listPath), std::string(e.section), e.start, e.result,
                                e.separator);
    }
    // Overload resolution prefers an exact non-template match, so this takes only the events
    // without an overload above. A new kind of problem event compiles without one, but then stays
    // silent on standard error and is not marked as a failure in a log.
    template <class Step>
    Text operator()(const Step&) const {
        return std::nullopt;
    }
};

// A log's line for each step; none for the events a log leaves out.
struct StepWords {
    using Text = std::optional<std::string>;

    Text operator()(const event::Began& e) const {
        return std::string(kProgramAndVersion) + (e.check ? " checks " : " runs ") +
               (e.list.empty() ? std::string("no list") : std::string(e.list));
    }
    Text operator()(const event::NothingToStart& e) const {
        return "order is empty: nothing to start in " + std::string(e.path);
    }
    Text operator()(const event::ListOpened& e) const {
        return "list " + std::string(e.path) + " opened; order=" + std::string(e.order);
    }
    Text operator()(const event::Skipped& e) const {
        // Disabled and NoProgram have fixed words; Condition leaves the switch, because its words
        // come with the event.
        switch (e.why) {
            case event::SkipReason::Disabled: return Item(e.section) + "skipped: disabled";
            case event::SkipReason::NoProgram:
                return Item(e.section) +
                       "skipped: no program (its section is missing, or program is empty)";
            case event::SkipReason::Condition: break;
        }
        return Item(e.section) + "skipped: " + std::string(e.condition);
    }
    Text operator()(const event::PausingBefore& e) const {
        return Item(e.section) + "pause of " + std::to_string(e.milliseconds) + " ms before";
    }
    Text operator()(const event::FreeingMemory& e) const {
        return "memory short: freeing " + std::to_string(e.megabytes) + " MB before" +
               ItemSuffix(e.section);
    }
    Text operator()(const event::Started& e) const {
        return Item(e.section) + "started " + e.start.program + " (process " +
               std::to_string(e.processId) + ")";
    }
    Text operator()(const event::Waiting& e) const {
        return Item(e.section) + WaitWords(e.wait) + ", at most " + std::to_string(e.timeoutMs) +
               " ms";
    }
    Text operator()(const event::AwaitingStart& e) const {
        return Item(e.section) + "waits to start until: " + std::string(e.words) + ", at most " +
               std::to_string(e.timeoutMs) + " ms";
    }
    Text operator()(const event::StartAwaited& e) const {
        // Built in two parts: first whether the wait ran out or how long it took, then the words
        // that could not be checked at all. The second part can follow either outcome, so it
        // stands outside the branch.
        std::string text = Item(e.section);
        if (!e.notCome.empty()) {
            text += "start_when " + std::string(e.notCome) + " did not come within " +
                    std::to_string(e.timeoutMs) + " ms; it starts anyway";
        } else {
            text += "ready to start after " + std::to_string(e.after.count()) + " ms";
        }
        if (!e.untold.empty()) {
            text += " (start_when " + std::string(e.untold) +
                    " cannot be told here, so it was not waited for)";
        }
        return text;
    }
    // Gives the log line for the end of a wait, by the kind of wait and how it ended. None means
    // that nothing is logged here.
    Text operator()(const event::WaitEnded& e) const {
        const bool forWindow = e.wait == ProgramWait::Window;
        const std::string timeout = std::to_string(e.timeoutMs) + " ms";
        // A settled wait is handled apart because Done has two meanings for it: with an exit code
        // or a signal the program is over, without either it is still there and has calmed down.
        // Ends other than Done and TimedOut give no line.
        if (e.wait == ProgramWait::Settled) {
            switch (e.end.how) {
                case How::Done:
                    if (e.end.exitCode || e.end.endSignal) {
                        return Item(e.section) + ProgramEndWords(e.end) +
                               " (nothing of it runs any more)";
                    }
                    return Item(e.section) + "has settled";
                case How::TimedOut:
                    return Item(e.section) + "has not settled within " + timeout +
                           "; the run goes on";
                default: return std::nullopt;
            }
        }
        switch (e.end.how) {
            case How::Stopped: return std::nullopt;  // Ended tells the stop
            case How::Done:
                // For a window wait Done means that the window came, not that the program ended,
                // so the end words are used only for the other waits.
                return Item(e.section) +
                       (forWindow ? std::string("its window is shown") : ProgramEndWords(e.end));
            case How::TimedOut:
                return Item(e.section) +
                       (forWindow ? "no window within " + timeout + "; the run goes on"
                                  : "still runs after " + timeout + "; the run goes on");
            case How::EndedWithoutWindow:
                return Item(e.section) + ProgramEndWords(e.end) + " without showing a window";
            case How::CannotSee:
                // A named desktop means that the windows are out of sight because of the Wayland
                // session; without a name the reason given is the X display.
                if (!e.unseenDesktop.empty()) {
                    return Item(e.section) + "its window cannot be seen in this Wayland session (" +
                           std::string(e.unseenDesktop) +
                           "): the launcher sees only the windows of programs that run through "
                           "XWayland; the run goes on";
                }
                return Item(e.section) +
                       "its window cannot be seen (no X display, or it has gone or does not "
                       "answer); the run goes on";
        }
        return std::nullopt;
    }
    Text operator()(const event::PausingAfter& e) const {
        return Item(e.section) + "pause of " + std::to_string(e.milliseconds) + " ms after";
    }
    Text operator()(const event::ListDeleted& e) const {
        return "list deleted (temp=1): " + std::string(e.path);
    }
    Text operator()(const event::StateApplied& e) const {
        return Item(e.section) + "window " + StateWords(e.state) + ", " +
               std::to_string(e.after.count()) + " ms after its start";
    }
    Text operator()(const event::StateGivenUp& e) const {
        // Checked first, since a state without effect has its own reason and the time spent
        // waiting would say nothing about it.
        if (!e.noEffect.empty()) {
            return Item(e.section) + "window=" + std::string(list_format::WindowWordFor(e.state)) +
                   " has no effect: " + std::string(e.noEffect);
        }
        const std::string givenUp = Item(e.section) +
                                    "window=" + std::string(list_format::WindowWordFor(e.state)) +
                                    " given up after " + std::to_string(e.after.count()) + " ms: ";
        // As with a wait for a window, the desktop's name decides whether the line blames the
        // session or the program.
        if (!e.unseenDesktop.empty()) {
            return givenUp + "no window came through XWayland, and the windows of this Wayland " +
                   "session (" + std::string(e.unseenDesktop) + ") cannot be seen";
        }
        return givenUp + "no window came (or the program ended first)";
    }
    Text operator()(const event::Ended& e) const {
        // The signal is told before the exit code is considered, because a stopped launcher ends
        // by that signal; the exit code then appears only as the status in brackets.
        if (e.stopSignal) {
            return "stopped by signal " + std::to_string(*e.stopSignal) +
                   ", ends as that signal ends a program (exit status " +
                   std::to_string(e.exitCode) + ")";
        }
        return "ends with exit code " + std::to_string(e.exitCode);
    }
    // Takes the problem events too, though LogReport asks ProblemWords first and so never comes
    // here with one.
    template <class Other>
    Text operator()(const Other&) const {
        return std::nullopt;
    }
};

// The status window's line for a step, and whether the window comes to the top with it (it also
// comes up without a new line, after each pause).
struct StatusLine {
    // None leaves the line that the window already shows.
    std::optional<std::string> text;
    bool toTop = false;
};

struct StatusWords {
    StatusLine operator()(const event::PausingBefore& e) const {
        return {"Pausing for " + std::to_string(e.milliseconds) + " milliseconds before" +
                    ItemSuffix(e.section),
                true};
    }
    // Has no text, so the last line stays while the window is raised again.
    StatusLine operator()(const event::PauseEnded&) const { return {std::nullopt, true}; }
    // Only a condition that was not met is worth a line here; disabled entries and those without a
    // program show up in the logs alone.
    StatusLine operator()(const event::Skipped& e) const {
        if (e.why != event::SkipReason::Condition) return {};
        return {"Item [" + std::string(e.section) + "] skipped: " + std::string(e.condition),
                false};
    }
    StatusLine operator()(const event::FreeingMemory& e) const {
        return {"Trying to free up " + std::to_string(e.megabytes) + " megs before" +
                    ItemSuffix(e.section),
                true};
    }
    StatusLine operator()(const event::Starting& e) const {
        return {"Launching" + ItemSuffix(e.section), false};
    }
    // Raises the window, so a failed start is noticed, and uses the short wording without the
    // list's path.
    StatusLine operator()(const event::StartFailed& e) const {
        return {StartFailureStatus(std::string(e.section), e.start, e.result, e.separator), true};
    }
    StatusLine operator()(const event::AwaitingStart& e) const {
        return {"Waiting for " + std::string(e.awaited) + " before" + ItemSuffix(e.section), true};
    }
    StatusLine operator()(const event::Waiting& e) const {
        switch (e.wait) {
            case ProgramWait::Window:
                return {"Waiting for the window of item [" + std::string(e.section) + "]...", true};
            case ProgramWait::Settled:
                return {"Waiting for item [" + std::string(e.section) + "] to settle...", true};
            case ProgramWait::Exit:
            case ProgramWait::None: break;
        }
        return {"Waiting for item [" + std::string(e.section) + "] to end...", true};
    }
    StatusLine operator()(const event::WaitEnded& e) const {
        // A window shown needs no line; an end does, as it may be a failure.
        if (e.end.how != How::Done || e.wait != ProgramWait::Exit) return {};
        return {"Item [" + std::string(e.section) + "] " + ProgramEndWords(e.end) + ".", true};
    }
    // When the program's end has been shown, the pause gets no line, so the end stays readable
    // during it instead of being replaced at once.
    StatusLine operator()(const event::PausingAfter& e) const {
        if (e.endShown) return {};
        return {"Pausing for " + std::to_string(e.milliseconds) + " milliseconds after" +
                    ItemSuffix(e.section),
                true};
    }
    template <class Other>
    StatusLine operator()(const Other&) const {
        return {};
    }
};

}  // namespace

void ProblemLines::Take(const RunEvent& event) {
    if (const std::optional<std::string> problem = std::visit(ProblemWords{}, event.what)) {
        output_.ReportProblem(*problem);
    }
}

// Keeps the window in step with the run. The order of the checks matters: the opening of the list
// creates the window, the progress is moved before any text is chosen, and the events about an
// awaited start return early so that the general wording does not replace theirs.
void StatusReport::Take(const RunEvent& event) {
    if (const auto* opened = std::get_if<event::ListOpened>(&event.what)) {
        // Counted from the order text even when no window is shown; the count is what the progress
        // is measured against.
        entries_ = list_format::LauncherOrderEntries(opened->order).size();
        if (opened->statusShown) window_ = windows_.OpenStatusWindow(std::string(kFirstStatusText));
        return;
    }
    // Covers the time before the list is opened, a list that asks for no window, a system with
    // nowhere to show one, and whatever comes after the window was closed.
    if (!window_) return;
    // An entry begins with its pause before, or is passed over; the bar shows the entries before.
    if (std::holds_alternative<event::PausingBefore>(event.what) ||
        std::holds_alternative<event::Skipped>(event.what)) {
        // The count goes up after the bar is set, so the bar shows the entries already passed:
        // with three entries it goes 0, 33, 66. Multiplying before dividing keeps the whole-number
        // division from giving 0 each time, and the check on entries_ avoids dividing by zero for
        // an empty order.
        if (entries_ > 0) window_->SetProgress(static_cast<int>(100 * begun_ / entries_));
        ++begun_;
    }
    if (std::holds_alternative<event::EntriesDone>(event.what)) {
        // Destroying the window closes it; later events then stop at the check for a window above.
        window_.reset();
        return;
    }
    if (const auto* awaited = std::get_if<event::StartAwaited>(&event.what)) {
        if (!awaited->notCome.empty()) {
            // Kept rather than shown, because the Starting event that follows would put its own
            // line over it at once.
            startsWithout_ = std::string(awaited->notComeAwaited) + " (not there after " +
                             std::to_string(awaited->timeoutMs) + " ms)";
        }
        return;
    }
    // Joins the remembered text to the launch line, such as "Launching item [mail] without X (not
    // there after 5000 ms)...". It is cleared afterwards so that the next entry's start does not
    // carry it too.
    if (const auto* starting = std::get_if<event::Starting>(&event.what);
        starting != nullptr && !startsWithout_.empty()) {
        window_->SetText("Launching item [" + std::string(starting->section) + "] without " +
                         startsWithout_ + "...");
        startsWithout_.clear();
        return;
    }
    const StatusLine line = std::visit(StatusWords{}, event.what);
    // The text goes in first, so the window comes up with its new line already in place.
    if (line.text) window_->SetText(*line.text);
    if (line.toTop) window_->BringToTop();
}

// Writes at most one line for an event. Problems are tried first and written with the failure
// flag; only an event that is no problem is looked up among the steps.
void LogReport::Take(const RunEvent& event) {
    if (const std::optional<std::string> problem = std::visit(ProblemWords{}, event.what)) {
        log_->Write(*problem, true);
    } else if (const std::optional<std::string> step = std::visit(StepWords{}, event.what)) {
        log_->Write(*step, false);
    }
}

UserRunReport::UserRunReport(UserOutput& output, StatusWindows& windows)
    : problems_(output), status_(windows) {
    // Both sinks are members declared before fanOut_, so they are built before it and outlive it;
    // it gets them by reference.
    fanOut_.Add(problems_);
    fanOut_.Add(status_);
}

void UserRunReport::OpenRecord(const std::string& recordFile, RunLogs& logs,
                               MachineReadiness* machine) {
    std::string error;
    std::unique_ptr<platform::RunLog> file = logs.OpenRecordFile(recordFile, error);
    if (!file) {
        // Told through this report itself, so it reaches standard error and whichever logs have
        // been added by then. No record sink is made.
        Tell(event::RecordFileUnavailable{recordFile, error});
        return;
    }
    StartRecord(std::move(file), UtcTimeNow(), machine);
}

void UserRunReport::OpenKeptRecord(const std::string& list, char separator, RunLogs& logs,
                                   MachineReadiness* machine) {
    // Taken once and used for both the kept file and the record's contents, so the two agree on
    // when the run started.
    const std::string startedAt = UtcTimeNow();
    // The namespace is needed: inside this class the bare name would find the member function,
    // which hides the free one.
    KeptRecordFile kept = launcher::OpenKeptRecord(list, startedAt, separator, logs);
    if (!kept.file) {
        Tell(event::KeptRecordUnavailable{kept.error});
        return;
    }
    StartRecord(std::move(kept.file), startedAt, machine);
}

// Common end of both ways to open a record: wraps the open file in a sink that record_ owns and
// adds it to the others.
void UserRunReport::StartRecord(std::unique_ptr<platform::RunLog> file, std::string startedAt,
                                MachineReadiness* machine) {
    LoadSource load;
    // The load is read through a function, so it can be asked for later than now; the machine is
    // captured as a plain pointer and must live as long as the record may ask. With a null machine
    // the function stays empty.
    if (machine != nullptr) load = [machine] { return machine->Load(); };
    record_ =
        std::make_unique<RecordReport>(std::move(file), std::move(startedAt), std::move(load));
    fanOut_.Add(*record_);
}

void UserRunReport::OpenLogs(const std::optional<std::string>& logFile, bool systemLog,
                             RunLogs& logs) {
    // Each LogReport sits behind its own pointer, so when the vector grows only the pointers move
    // and the references given to fanOut_ stay valid.
    const auto add = [this](std::unique_ptr<platform::RunLog> log) {
        logs_.push_back(std::make_unique<LogReport>(std::move(log)));
        fanOut_.Add(*logs_.back());
    };
    // The file is opened before the system log, so a missing system log is also written in the
    // file when there is one.
    if (logFile) {
        std::string error;
        if (std::unique_ptr<platform::RunLog> log = logs.OpenLogFile(*logFile, error)) {
            add(std::move(log));
        } else {
            Tell(event::LogFileUnavailable{*logFile, error});
        }
    }
    if (systemLog) {
        if (std::unique_ptr<platform::RunLog> log = logs.OpenSystemLog()) {
            add(std::move(log));
        } else {
            Tell(event::NoSystemLog{});
        }
    }
}

}  // namespace zorvi::launcher
