#include "launcher/entry_conditions.h"

#include <cctype>

namespace zorvi::launcher {
namespace {

bool Separates(char c) { return c == ',' || std::isspace(static_cast<unsigned char>(c)) != 0; }

// The words of the text, each with its quoted parts joined to it without the quotes.
std::vector<std::string> Words(std::string_view text) {
    std::vector<std::string> words;
    std::string word;
    bool inWord = false;
    bool quoted = false;
    for (const char c : text) {
        if (c == '"') {
            quoted = !quoted;
            inWord = true;
        } else if (!quoted && Separates(c)) {
            if (inWord) words.push_back(std::move(word));
            word.clear();
            inWord = false;
        } else {
            word += c;
            inWord = true;
        }
    }
    if (inWord) words.push_back(std::move(word));
    return words;
}

Condition Read(std::string word) {
    Condition condition;
    condition.written = word;
    const std::size_t colon = word.find(':');
    const std::string head = word.substr(0, colon);
    const std::string argument = colon == std::string::npos ? "" : word.substr(colon + 1);
    if (colon == std::string::npos) {
        if (head == "ac_power") condition.word = ConditionWord::AcPower;
        if (head == "battery") condition.word = ConditionWord::Battery;
        if (head == "not_running") condition.word = ConditionWord::NotRunning;
        return condition;
    }
    if (argument.empty()) return condition;
    condition.argument = argument;
    if (head == "host") condition.word = ConditionWord::Host;
    if (head == "desktop") condition.word = ConditionWord::Desktop;
    if (head == "exists") condition.word = ConditionWord::Exists;
    if (head == "session" && argument == "x11") condition.word = ConditionWord::X11;
    if (head == "session" && argument == "wayland") condition.word = ConditionWord::Wayland;
    return condition;
}

}  // namespace

std::vector<Condition> ParseConditions(std::string_view text) {
    std::vector<Condition> conditions;
    for (std::string& word : Words(text)) conditions.push_back(Read(std::move(word)));
    return conditions;
}

std::optional<std::string> UnmetCondition(const std::vector<Condition>& conditions,
                                          MachineFacts& machine,
                                          const platform::DesktopSession& session,
                                          const std::string& program) {
    for (const Condition& condition : conditions) {
        switch (condition.word) {
            case ConditionWord::AcPower:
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
                if (machine.ProgramFileRuns(program)) return program + " runs already";
                break;
            case ConditionWord::Unknown: break;
        }
    }
    return std::nullopt;
}

}  // namespace zorvi::launcher
