/*
 * Tells a launch list as text without starting any of it. CheckList opens the list, goes through
 * the entries of its order and gathers lines and problems in one Findings object, which is shown
 * in one piece at the end. CheckEntry first settles whether an entry is skipped, then describes
 * how it would start, and last names the values a run would change. The count in Findings decides
 * the exit code, so a fact told with Line lets the check pass and one told with Problem does not.
 * NothingToRun reads the entries through the same ReadEntry and also guards the login command.
 */
#include "launcher/list_check.h"

#include <algorithm>
#include <vector>

#include "launcher/entry_values.h"
#include "launcher/readable_list.h"
#include "launcher/run_messages.h"
#include "list_format/condition_words.h"
#include "list_format/entry_schema.h"
#include "list_format/list_words.h"
#include "list_format/order_entries.h"
#include "platform/command_line.h"
#include "profile/section_names.h"
#include "profile/profile_document.h"

namespace zorvi::launcher {

using namespace list_format;

namespace {

// The check's findings, with a count of the problems in them.
class Findings {
public:
    void Line(const std::string& text) { text_ += text + "\n"; }
    // The one place that counts: a problem written with Line would be shown and still leave the
    // exit code at 0. The indent is empty for a problem of the whole list and three blanks for one
    // of an entry.
    void Problem(const std::string& indent, const std::string& text) {
        ++problems_;
        Line(indent + "problem: " + text);
    }
    int Problems() const { return problems_; }
    const std::string& Text() const { return text_; }

private:
    std::string text_;
    int problems_ = 0;
};

// A window wait is told by what the session lets the launcher see, tried in this order: a desktop
// that hides windows, then a session for which WindowMatching has words, then the plain case,
// where a missing X display still makes the wait useless.
std::string WaitDescription(const EntryValues& entry, ProgramStarter& programs) {
    const std::string atMost = ", at most " + std::to_string(entry.waitTimeout) + " ms";
    switch (entry.wait) {
        case platform::ProgramWait::None: break;
        case platform::ProgramWait::Window: {
            const std::string unseen = platform::UnseenDesktop(programs.WindowSession());
            if (!unseen.empty()) {
                // Either way the run goes on at once; only the reason differs, since with an X
                // display the windows of XWayland programs can be seen but not told apart in
                // advance.
                const bool noX =
                    programs.WindowSupport() == platform::WindowStateSupport::NoDisplay;
                return "for its window" + atMost + " (no effect in this Wayland session (" +
                       unseen +
                       (noX ? "): it has no X display, and the launcher cannot see the windows "
                              "of programs that speak Wayland"
                            : "): the launcher sees only the windows of programs that run "
                              "through XWayland and cannot tell them from the others before a "
                              "window comes") +
                       ", so the run goes on at once)";
            }
            const std::string matching = platform::WindowMatching(programs.WindowSession());
            if (!matching.empty()) return "for its window" + atMost + " (" + matching + ")";
            return "for its window" + atMost +
                   (programs.WindowSupport() == platform::WindowStateSupport::NoDisplay
                        ? std::string(" (no effect here: no X display to see windows on)")
                        : std::string());
        }
        case platform::ProgramWait::Exit: return "for its end" + atMost;
        case platform::ProgramWait::Settled:
            return "until it and the programs it started have settled (under a tenth of a CPU "
                   "and 1 MB/s of disk for a second)" +
                   atMost;
    }
    return "none";
}

// The program and its parameters as the system will get them.
void DescribeStart(const platform::ProgramCheck& program, const platform::ProcessStart& start,
                   CommandLineStyle style, Findings& findings) {
    findings.Line("   program:      " + program.path);
    // A Windows program gets one text, so that text is shown whole. Elsewhere the program gets
    // separate arguments, and the brackets show where each one ends: an argument with a blank
    // reads [b c], two arguments read [b] [c].
    if (style == CommandLineStyle::Windows) {
        findings.Line("   command line: " +
                      platform::BuildCommandLine(start.program, start.params));
        return;
    }
    std::string arguments;
    for (const std::string& argument : platform::SplitParams(start.params)) {
        arguments += (arguments.empty() ? "[" : " [") + argument + "]";
    }
    // "none" means no argument at all: a single empty argument has already made the text "[]".
    findings.Line("   arguments:    " + (arguments.empty() ? std::string("none") : arguments));
}

// The values that the run does not take as they stand: words it does not know, numbers it holds
// to their ranges.
void CheckValues(const ListEntry& given, Findings& findings) {
    // row.text and row.number point to members of ListEntry, so the table drives both loops, and a
    // further row of type Word or Number is checked without new code here. Words are told before
    // numbers.
    for (const KeyRow& row : EntryRows()) {
        if (row.type != KeyType::Word || IsKnownWord(row, given.*row.text)) continue;
        findings.Problem("   ", std::string(row.name) + "=" + given.*row.text + " counts as " +
                                    std::string(row.defaultWord) + " (the words are " +
                                    WordsText(row) + ")");
    }
    for (const KeyRow& row : EntryRows()) {
        if (row.type != KeyType::Number) continue;
        const std::int32_t value = given.*row.number;
        const std::int32_t held = RunNumber(row, value);
        // An equal number is used as written. Otherwise the line shows the number from RunNumber:
        // where that gives 100 for a written 250 and the row's most is 100, the problem reads
        // "=250 is held at 100" and the unit.
        if (value == held) continue;
        const std::string key = std::string(row.name) + "=" + std::to_string(value);
        if (value > row.most) {
            // A number below the range is a problem only in a row that holds it at the least.
            // Under another rule it is passed over, though the run uses a different number.
            findings.Problem("   ",
                             key + " is held at " + std::to_string(held) + std::string(row.unit));
        } else if (row.belowLeast == BelowLeast::HeldAtLeast) {
            findings.Problem("   ", key + " counts as " + std::to_string(held));
        }
    }
}

// "ac_power, battery, host:NAME, ..."
std::string WordsOf(std::span<const ConditionWordRow> table) {
    // The text goes into the problem about an unknown word, so each word is listed in the form a
    // user would write it, with its argument.
    std::string text;
    for (const ConditionWordRow& row : table) {
        if (!text.empty()) text += ", ";
        text += std::string(row.head);
        if (row.takesArgument) {
            // A free argument is shown by a placeholder, PATH for exists and NAME for the other
            // words; a fixed one, below, is shown as it must be written.
            std::string name(row.head == "exists" ? "PATH" : "NAME");
            text += ":" + name;
        } else if (!row.fixedArgument.empty()) {
            text += ":" + std::string(row.fixedArgument);
        }
    }
    return text;
}

// Tells how one start_when condition stands at this moment. Tray, network and bus name are asked
// and worded through say; for Idle only the measure is told, because the load is judged when the
// entry comes.
std::string NowOf(const Condition& condition, MachineReadiness& machine) {
    using platform::Readiness;
    // Only the CannotTell answer uses what: it leaves the switch and reaches the sentence that the
    // condition is not waited for.
    const auto say = [](Readiness readiness, std::string ready, std::string notYet,
                        const std::string& what) {
        switch (readiness) {
            case Readiness::Ready: return ready;
            case Readiness::NotYet: return notYet;
            case Readiness::CannotTell: break;
        }
        return what + " cannot be told here, so it is not waited for";
    };
    switch (condition.word) {
        case ConditionWord::Idle: {
            const std::optional<platform::LoadCounters> load = machine.Load();
            if (!load) return "the machine's load cannot be read here, so it is not waited for";
            return load->kind == platform::LoadCounters::Kind::Pressure
                       ? "the machine's CPU and I/O pressure are looked at when the entry comes"
                       : "how busy the CPUs and disks are is looked at when the entry comes";
        }
        case ConditionWord::Tray:
            return say(machine.Tray(), "a system tray is there", "no system tray yet",
                       "a system tray");
        case ConditionWord::Network:
            return say(machine.Network(), "the network is up", "the network is not up",
                       "the network");
        case ConditionWord::Bus:
            return say(machine.BusName(condition.argument),
                       condition.argument + " is on the session bus",
                       condition.argument + " is not on the session bus yet", "the session bus");
        default: break;
    }
    return {};
}

// start_when as the run reads it, and what the machine says to it now.
void DescribeStartWhen(const EntryValues& entry, const RunSystem& system, Findings& findings) {
    // The words and their present state are gathered in one pass, so both follow the order in
    // which the list gives the conditions.
    std::string words;
    std::string now;
    for (const Condition& condition : entry.startWhen) {
        words += (words.empty() ? "" : " ") + list_format::ConditionText(condition);
        // Without a readiness to ask, the line tells the words alone. An unknown word has no state
        // to ask about, but it still stands among the words.
        if (system.readiness == nullptr || condition.word == ConditionWord::Unknown) continue;
        now += (now.empty() ? "" : "; ") + NowOf(condition, *system.readiness);
    }
    findings.Line("   start when:   " + words + ", at most " + std::to_string(entry.startTimeout) +
                  " ms" + (now.empty() ? std::string() : " (now: " + now + ")"));
    // A second pass, so that the problems come below the "start when" line they belong to and do
    // not break into it.
    for (const Condition& condition : entry.startWhen) {
        if (condition.word != ConditionWord::Unknown) continue;
        findings.Problem("   ",
                         "start_when word \"" + condition.written +
                             "\" is unknown, and a run does not wait for it (the words are " +
                             WordsOf(list_format::StartWhenWords()) + ")");
    }
}

// only_if as the run reads it, and what it would make of it now.
void DescribeConditions(const EntryValues& entry, const RunSystem& system, Findings& findings) {
    std::string words;
    for (const Condition& condition : entry.onlyIf) {
        words += (words.empty() ? "" : ", ") + condition.written;
    }
    std::string now;
    // The machine may be absent, and then the line ends after the words. Otherwise the conditions
    // are judged together and give one reason or none. An unmet condition is not counted as a
    // problem, since it can be met at a later run.
    if (system.machine != nullptr) {
        const std::optional<std::string> unmet = UnmetCondition(
            entry.onlyIf, *system.machine, system.programs.WindowSession(), entry.start.program);
        now = unmet ? " (now: skipped: " + *unmet + ")" : " (now: starts)";
    }
    findings.Line("   only if:      " + words + now);
    for (const Condition& condition : entry.onlyIf) {
        if (condition.word != ConditionWord::Unknown) continue;
        findings.Problem("   ", "only_if word \"" + condition.written +
                                    "\" is unknown, and a run takes it as met (the words are " +
                                    WordsOf(list_format::OnlyIfWords()) + ")");
    }
}

// A skipped entry gets one line and no problem, so a list with some disabled entries can still
// pass. The missing section is tested before the skip reasons, so it is told as such whatever
// ReadEntry made of the name.
void CheckEntry(LaunchList& list, const std::string& name, bool sectionExists,
                CommandLineStyle style, const RunSystem& system, Findings& findings) {
    const EntryValues entry = ReadEntry(list, name);
    if (!sectionExists) {
        findings.Line("[" + name + "] skipped: the list has no section of that name");
        return;
    }
    if (entry.skip == EntryValues::Skip::NoProgram) {
        findings.Line("[" + name + "] skipped: its program is empty");
        return;
    }
    if (entry.skip == EntryValues::Skip::Disabled) {
        findings.Line("[" + name + "] skipped: disabled");
        return;
    }
    const platform::ProcessStart& start = entry.start;
    // Asked once and used twice: the path opens the description, and the problem waits until its
    // end, so an entry whose program cannot start is still described in full.
    const platform::ProgramCheck program = system.programs.CheckProgram(start);
    findings.Line("[" + name + "]");
    DescribeStart(program, start, style, findings);
    findings.Line("   folder:       " + start.directory.value_or("the launcher's own"));
    std::string window(WindowWordFor(start.window));
    const std::string unseen = platform::UnseenDesktop(system.programs.WindowSession());
    // The Normal state asks nothing of the window system and gets no note. A desktop that hides
    // windows is tested first and takes the place of the notes in the other branch.
    if (start.window != platform::WindowState::Normal && !unseen.empty()) {
        window += system.programs.WindowSupport() == platform::WindowStateSupport::NoDisplay
                      ? " (no effect in this Wayland session (" + unseen +
                            "): it has no X display, and the windows of programs that speak "
                            "Wayland cannot be changed by the launcher)"
                      : " (in this Wayland session (" + unseen +
                            ") only on programs that run through XWayland)";
    } else if (start.window != platform::WindowState::Normal) {
        // Here two notes can follow each other: what this session makes of the state asked for,
        // then what is missing to set it. They are part of the "window" line and do not count as
        // problems.
        const platform::StateInSession inSession =
            platform::WindowStateIn(system.programs.WindowSession(), start.window);
        if (!inSession.noEffect.empty()) {
            window += " (no effect: " + inSession.noEffect + ")";
        } else if (!inSession.how.empty()) {
            window += " (" + inSession.how + ")";
        }
        switch (system.programs.WindowSupport()) {
            case platform::WindowStateSupport::Yes: break;
            case platform::WindowStateSupport::NoDisplay:
                window += " (no effect here: no X display)";
                break;
            case platform::WindowStateSupport::NoWindowManager:
                window += " (no effect now: no window manager that follows the EWMH is running)";
                break;
        }
    }
    findings.Line("   window:       " + window);
    findings.Line("   priority:     " + std::string(PriorityWordFor(start.priority)));
    findings.Line("   pauses:       " + std::to_string(entry.pauseBefore) + " ms before, " +
                  std::to_string(entry.pauseAfter) + " ms after");
    findings.Line("   wait:         " + WaitDescription(entry, system.programs));
    if (!entry.onlyIf.empty()) DescribeConditions(entry, system, findings);
    if (!entry.startWhen.empty()) DescribeStartWhen(entry, system, findings);
    if (entry.freeMegabytes > 0) {
        findings.Line("   memory:       " + std::to_string(entry.freeMegabytes) +
                      " MB freed first when less is available");
    }
    if (program.problem != platform::StartFailure::None) {
        // Nothing was started, so a result is made up that carries only the failure found. That
        // lets StartFailureReason word the problem.
        platform::StartResult result;
        result.failure = program.problem;
        findings.Problem("   ", StartFailureReason(start, result, system.files.PathSeparator()));
    }
    // Takes entry.given and not the fields described above, because the comparison needs the words
    // and numbers from before the run's rules are applied.
    CheckValues(entry.given, findings);
}

// Compares with SameSectionName instead of ==, so that the order and the sections are matched by
// one rule in both directions: entries without a section, and sections without an entry.
bool Contains(const std::vector<std::string>& names, std::string_view name) {
    return std::any_of(names.begin(), names.end(),
                       [&](const std::string& n) { return SameSectionName(n, name); });
}

}  // namespace

// Stops at the first entry that ReadEntry does not skip. Neither the program's existence nor its
// conditions are looked at, so a list whose one enabled entry has an unmet only_if still has
// something to run.
std::optional<std::string> NothingToRun(LaunchList& list) {
    const std::string order = ReadText(list, kConfig, config::Order());
    if (order.empty())
        return "the list has no order in [config], so nothing runs (is it a launch list?)";
    for (const std::string& name : LauncherOrderEntries(order)) {
        if (ReadEntry(list, name).skip == EntryValues::Skip::None) return std::nullopt;
    }
    return "every entry of the list's order is disabled, has no program or no section, so "
           "nothing runs";
}

LauncherEnd CheckList(std::string_view listText, CommandLineStyle style, const RunSystem& system,
                      UserOutput& output, RunReport& report, const ListOpener& open,
                      std::size_t listWords) {
    // Without a readable list there are no findings to show: the end that FindReadableList gives
    // is passed on, and the output stays untouched.
    const ReadableList readable = FindReadableList(listText, system.files, report, listWords);
    if (!readable.path) return readable.end;
    const std::unique_ptr<LaunchList> list = open(*readable.path);

    Findings findings;
    findings.Line("Checking " + *readable.path);
    const std::string order = ReadText(*list, kConfig, config::Order());
    const std::vector<std::string> entries =
        order.empty() ? std::vector<std::string>{} : LauncherOrderEntries(order);
    const bool statusShown =
        !order.empty() &&
        FlagIsOn(config::Visible(), ReadNumber(*list, kConfig, config::Visible()));
    const bool temporary = FlagIsOn(config::Temp(), ReadNumber(*list, kConfig, config::Temp()));
    const std::vector<std::string> sections = list->SectionNames();

    // Told in one of two places. With an empty order it heads the findings, and the dereference
    // below holds because NothingToRun gives a text for that case. Otherwise it comes after the
    // entries, where the reader has already seen why each was skipped.
    const std::optional<std::string> nothing = NothingToRun(*list);
    if (order.empty()) {
        findings.Problem("", *nothing);
    } else {
        findings.Line(statusShown ? "The status window is shown."
                                  : "The status window is not shown (visible is not 1).");
    }
    if (temporary) findings.Line("The list is deleted after the run (temp=1).");
    for (const std::string& name : entries) {
        CheckEntry(*list, name, Contains(sections, name), style, system, findings);
    }

    // However many sections are left over, they make one problem: with an order naming only A and
    // the sections config, A, B and C, the text is "[B], [C]". With an empty order every section
    // but config is left over, so such a list ends with two problems.
    std::string unnamed;
    for (const std::string& section : sections) {
        if (SameSectionName(section, kConfig) || Contains(entries, section)) continue;
        unnamed += (unnamed.empty() ? "[" : ", [") + section + "]";
    }
    if (!unnamed.empty()) findings.Problem("", "sections that order does not name: " + unnamed);
    const std::string hint = platform::WindowsHint(system.programs.WindowSession());
    // The hint is worth a line only if an entry that would run sets a window state or waits for a
    // window. A skipped entry does not bring it up, whatever it asks for.
    const bool windowsAsked = std::any_of(entries.begin(), entries.end(), [&](const auto& name) {
        const EntryValues entry = ReadEntry(*list, name);
        return entry.skip == EntryValues::Skip::None &&
               (entry.start.window != platform::WindowState::Normal ||
                entry.wait == platform::ProgramWait::Window);
    });
    if (!hint.empty() && windowsAsked) {
        findings.Line("To reach the windows of every program here, " + hint + ".");
    }
    if (!order.empty() && nothing) findings.Problem("", *nothing);

    const int problems = findings.Problems();
    findings.Line(problems == 0   ? std::string("No problems found.")
                  : problems == 1 ? std::string("1 problem found.")
                                  : std::to_string(problems) + " problems found.");
    // Shown only here, after the closing count, so the output gets the whole check as one text.
    output.ShowText(findings.Text());
    return {problems == 0 ? 0 : kExitSomethingFailed, std::nullopt};
}

}  // namespace zorvi::launcher
