#pragma once
// The words of an entry's start_when and only_if: what each is called in the list, whether it
// takes a name or a path after its colon, and the editor's caption for it with its language key.
// The launcher's run and check and the editor's dialog read the words through these tables.
//
// Words are split by spaces or commas; a name or path that holds either is written in double
// quotes (exists:"/media/My Disk"). A word that a table does not know is kept as it stands, so that
// a list written for a later launcher still runs and saves here.

#include <span>
#include <string>
#include <string_view>
#include <vector>

namespace zorvi::list_format {

enum class ConditionWord {
    // only_if
    AcPower,     // ac_power
    Battery,     // battery
    Host,        // host:NAME
    X11,         // session:x11
    Wayland,     // session:wayland
    Desktop,     // desktop:NAME, one of XDG_CURRENT_DESKTOP's names
    Exists,      // exists:PATH
    NotRunning,  // not_running: no process of this user runs the entry's program file
    // start_when
    Idle,     // idle: the machine's CPU and I/O have settled
    Tray,     // tray: a system tray takes icons
    Network,  // network: a route to the outside is up
    Bus,      // bus:NAME: NAME is owned on the session bus
    Unknown,
};

struct ConditionWordRow {
    ConditionWord word;
    // "ac_power"; for a word with a name or path, the part before the colon ("host").
    std::string_view head;
    // session:x11 is a plain word that is written with a colon.
    std::string_view fixedArgument = {};
    bool takesArgument = false;
    std::string_view captionKey = {};
    std::string_view caption = {};
};

std::span<const ConditionWordRow> OnlyIfWords();
std::span<const ConditionWordRow> StartWhenWords();

// The title of a table's words in the editor, with its language key.
struct ConditionTitle {
    std::string_view captionKey;
    std::string_view caption;
};
ConditionTitle OnlyIfTitle();
ConditionTitle StartWhenTitle();
const ConditionWordRow* RowOfWord(ConditionWord word);

struct Condition {
    ConditionWord word = ConditionWord::Unknown;
    std::string argument;  // the NAME or PATH
    std::string written;   // the word as the list has it, quotes taken off
};

// The words of the text, each known by the table it is read with.
std::vector<Condition> ParseConditions(std::string_view text,
                                       std::span<const ConditionWordRow> table);

// The word as a list holds it: quotes around a name or path that holds a space or a comma.
std::string ConditionText(const Condition& condition);
// The words joined by single spaces.
std::string ConditionsText(const std::vector<Condition>& conditions);
// A known word with its argument.
Condition MakeCondition(ConditionWord word, std::string argument = {});

}  // namespace zorvi::list_format
