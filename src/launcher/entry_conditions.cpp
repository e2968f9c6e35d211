/*
 * Parses an entry's condition words and finds the first condition that keeps the entry from
 * starting. Both parse functions share one parser and differ in the word table they give it.
 * UnmetCondition goes through the conditions in their order, asks the machine or the desktop
 * session about each, and returns a short reason at the first failure.
 */
#include "launcher/entry_conditions.h"

namespace zorvi::launcher {
std::vector<Condition> ParseOnlyIf(std::string_view text) {
    return list_format::ParseConditions(text, list_format::OnlyIfWords());
}

std::vector<Condition> ParseStartWhen(std::string_view text) {
    return list_format::ParseConditions(text, list_format::StartWhenWords());
}

std::optional<std::string> UnmetCondition(const std::vector<Condition>& conditions,
                                          MachineFacts& machine,
                                          const platform::DesktopSession& session,
                                          const std::string& program) {
    // Later conditions are not asked once one fails: for Battery followed by Host on mains power
    // the answer is "on AC power", and the machine's name is never looked up. An empty vector lets
    // the entry start.
    for (const Condition& condition : conditions) {
        switch (condition.word) {
            case ConditionWord::AcPower:
                // Tested against the opposite source, not for the wanted one, so an unknown source
                // satisfies both this word and Battery.
                if (machine.Power() == platform::PowerSource::Battery) return "on battery";
                break;
            case ConditionWord::Battery:
                if (machine.Power() == platform::PowerSource::Mains) return "on AC power";
                break;
            case ConditionWord::Host:
                if (!machine.IsMachineName(condition.argument)) {
                    return "this machine is " + machine.MachineName() + ", not " +
                           condition.argument;
                }
                break;
            case ConditionWord::X11:
                // Here the wanted kind itself is required, so a session that is neither X11 nor
                // Wayland fails both words, unlike an unknown power source.
                if (session.kind != platform::SessionKind::X11) return "not an X11 session";
                break;
            case ConditionWord::Wayland:
                if (session.kind != platform::SessionKind::Wayland) return "not a Wayland session";
                break;
            case ConditionWord::Desktop:
                if (!platform::DesktopNamed(session.desktop, condition.argument)) {
                    return "the desktop is " +
                           (session.desktop.empty() ? std::string("none known") : session.desktop) +
                           ", not " + condition.argument;
                }
                break;
            case ConditionWord::Exists:
                if (!machine.PathExists(condition.argument)) {
                    return condition.argument + " is not there";
                }
                break;
            case ConditionWord::NotRunning:
                // Asks about the entry's own program, which the caller passes in; the condition's
                // argument plays no part.
                if (machine.ProgramFileRuns(program)) return program + " runs already";
                break;
            default: break;
        }
    }
    return std::nullopt;
}

}  // namespace zorvi::launcher
