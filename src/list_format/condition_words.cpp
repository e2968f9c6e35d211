/*
 * Translates between the text of a condition list and Condition values, in both directions, with
 * two constant tables as the source of the known words. ParseConditions() splits the text with
 * Words() and matches each piece through Read() against the one table it is given; ConditionText()
 * and ConditionsText() write the pieces back, with quotes where needed. MakeCondition() starts
 * from a word instead and finds its row with RowOfWord(), which searches both tables. No state is
 * kept between calls.
 */
#include "list_format/condition_words.h"

#include <algorithm>
#include <cctype>

namespace zorvi::list_format {
namespace {

// Rows may share a head, as the two session rows do; fixedArgument then tells them apart. A row
// sets takesArgument or fixedArgument, not both, since Read() would look at the first alone.
constexpr ConditionWordRow kOnlyIfWords[] = {
    {.word = ConditionWord::AcPower,
     .head = "ac_power",
     .captionKey = "OnlyIfAcPower_Text",
     .caption = "On AC power"},
    {.word = ConditionWord::Battery,
     .head = "battery",
     .captionKey = "OnlyIfBattery_Text",
     .caption = "On battery"},
    {.word = ConditionWord::Host,
     .head = "host",
     .takesArgument = true,
     .captionKey = "OnlyIfHost_Text",
     .caption = "On the machine named:"},
    {.word = ConditionWord::X11,
     .head = "session",
     .fixedArgument = "x11",
     .captionKey = "OnlyIfX11_Text",
     .caption = "In an X11 session"},
    {.word = ConditionWord::Wayland,
     .head = "session",
     .fixedArgument = "wayland",
     .captionKey = "OnlyIfWayland_Text",
     .caption = "In a Wayland session"},
    {.word = ConditionWord::Desktop,
     .head = "desktop",
     .takesArgument = true,
     .captionKey = "OnlyIfDesktop_Text",
     .caption = "On the desktop:"},
    {.word = ConditionWord::Exists,
     .head = "exists",
     .takesArgument = true,
     .captionKey = "OnlyIfExists_Text",
     .caption = "When this file or folder is there:"},
    {.word = ConditionWord::NotRunning,
     .head = "not_running",
     .captionKey = "OnlyIfNotRunning_Text",
     .caption = "When the program does not run already"},
};

// No word stands in both tables, so RowOfWord() can search them one after the other without a
// wrong match.
constexpr ConditionWordRow kStartWhenWords[] = {
    {.word = ConditionWord::Idle,
     .head = "idle",
     .captionKey = "StartWhenIdle_Text",
     .caption = "The machine has settled (CPU and disk)"},
    {.word = ConditionWord::Tray,
     .head = "tray",
     .captionKey = "StartWhenTray_Text",
     .caption = "A system tray is there"},
    {.word = ConditionWord::Network,
     .head = "network",
     .captionKey = "StartWhenNetwork_Text",
     .caption = "The network is up"},
    {.word = ConditionWord::Bus,
     .head = "bus",
     .takesArgument = true,
     .captionKey = "StartWhenBus_Text",
     .caption = "This name is on the session bus:"},
};

// The cast is needed because char may be signed: a byte above 127 would reach isspace as a
// negative number, which it does not accept.
bool Separates(char c) { return c == ',' || std::isspace(static_cast<unsigned char>(c)) != 0; }

// The words of the text, each with its quoted parts joined to it without the quotes.
std::vector<std::string> Words(std::string_view text) {
    // The text exists:"/media/My Disk",tray gives exists:/media/My Disk and tray. inWord marks a
    // begun word even while it is empty, so "" counts as a word, whereas two separators in a row
    // add nothing. A quote left open runs to the end of the text.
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
            // A moved-from string has no promised contents, so it is emptied before the next word
            // is gathered.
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

// Splits at the first colon, so an argument may hold further ones. A word that fits no row, such
// as host: without a name or idle: with a stray colon, stays Unknown but keeps its written form.
// session:wayland passes over the x11 row, whose head matches but whose argument does not, and
// takes the next.
Condition Read(std::string word, std::span<const ConditionWordRow> table) {
    Condition condition;
    condition.written = word;
    const std::size_t colon = word.find(':');
    const std::string_view head = std::string_view(word).substr(0, colon);
    const std::string argument = colon == std::string::npos ? "" : word.substr(colon + 1);
    for (const ConditionWordRow& row : table) {
        if (row.head != head) continue;
        const bool fits = row.takesArgument           ? !argument.empty()
                          : row.fixedArgument.empty() ? colon == std::string::npos
                                                      : argument == row.fixedArgument;
        if (!fits) continue;
        condition.word = row.word;
        if (row.takesArgument) condition.argument = argument;
        break;
    }
    return condition;
}

}  // namespace

std::span<const ConditionWordRow> OnlyIfWords() { return kOnlyIfWords; }
std::span<const ConditionWordRow> StartWhenWords() { return kStartWhenWords; }

ConditionTitle OnlyIfTitle() { return {"OnlyIf_Text", "Start it only if"}; }
ConditionTitle StartWhenTitle() { return {"StartWhen_Text", "Before it starts, wait until"}; }

// Gives null for Unknown, which has no row. Any other result points into a constant table and
// stays valid.
const ConditionWordRow* RowOfWord(ConditionWord word) {
    for (const auto table : {OnlyIfWords(), StartWhenWords()}) {
        const auto found =
            std::find_if(table.begin(), table.end(),
                         [&](const ConditionWordRow& row) { return row.word == word; });
        if (found != table.end()) return &*found;
    }
    return nullptr;
}

std::vector<Condition> ParseConditions(std::string_view text,
                                       std::span<const ConditionWordRow> table) {
    std::vector<Condition> conditions;
    for (std::string& word : Words(text)) conditions.push_back(Read(std::move(word), table));
    return conditions;
}

// Quotes go after the colon: exists:/media/My Disk becomes exists:"/media/My Disk", which Words()
// reads back as the same word. Without a colon the whole word is quoted.
std::string ConditionText(const Condition& condition) {
    const std::string& written = condition.written;
    if (std::none_of(written.begin(), written.end(), Separates)) return written;
    const std::size_t colon = written.find(':');
    if (colon == std::string::npos) return '"' + written + '"';
    return written.substr(0, colon + 1) + '"' + written.substr(colon + 1) + '"';
}

std::string ConditionsText(const std::vector<Condition>& conditions) {
    std::string text;
    for (const Condition& condition : conditions) {
        if (!text.empty()) text += ' ';
        text += ConditionText(condition);
    }
    return text;
}

// An argument given for a word that takes none is dropped, and a word without a row comes back
// with written empty.
Condition MakeCondition(ConditionWord word, std::string argument) {
    Condition condition;
    condition.word = word;
    const ConditionWordRow* row = RowOfWord(word);
    if (row == nullptr) return condition;
    condition.written = std::string(row->head);
    if (row->takesArgument) {
        // Has to come before the move below, after which the argument's contents can no longer be
        // relied on.
        condition.written += ':' + argument;
        condition.argument = std::move(argument);
    } else if (!row->fixedArgument.empty()) {
        condition.written += ':' + std::string(row->fixedArgument);
    }
    return condition;
}

}  // namespace zorvi::list_format
