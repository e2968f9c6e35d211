/*
 * Reads the [Desktop Entry] group of an entry file, writes a single key back into such a text, and
 * converts Exec values in both directions. Parse stores the values as written; Value, Boolean and
 * List look them up through Raw and interpret them on each call. Writing goes the other way:
 * ExecArgument quotes one argument, EscapeValue adds the string escapes, and WithDesktopEntryKey
 * puts the finished value into the text. The order matters, because a reader undoes the string
 * escapes before SplitExec sees the quoting.
 */
#include "autostart/desktop_entry.h"

#include "platform/command_line.h"

namespace zorvi::autostart {
namespace {

// Takes \r off the end only, so that a line cut at \n from a CRLF text compares equal to its plain
// form.
std::string_view Trimmed(std::string_view text) {
    const std::size_t first = text.find_first_not_of(" \t");
    if (first == std::string_view::npos) return {};
    const std::size_t last = text.find_last_not_of(" \t\r");
    return text.substr(first, last - first + 1);
}

// GLib's blanks: space, tab, line feed, vertical tab, form feed, carriage return.
bool IsBlank(char c) { return c == ' ' || (c >= '\t' && c <= '\r'); }

std::string_view LeadingBlanksOff(std::string_view text) {
    while (!text.empty() && IsBlank(text.front())) text.remove_prefix(1);
    return text;
}

std::string_view TrailingBlanksOff(std::string_view text) {
    while (!text.empty() && IsBlank(text.back())) text.remove_suffix(1);
    return text;
}

// "[name]", blanks and tabs allowed after it; none for any other line that begins with [.
std::optional<std::string_view> GroupName(std::string_view line) {
    // The caller has already seen [ at index 0, so close is at least 1 and close - 1 cannot wrap.
    // "[]" gives an empty name, which IsGroupName refuses.
    const std::size_t close = line.find(']');
    if (close == std::string_view::npos) return std::nullopt;
    if (line.find_first_not_of(" \t", close + 1) != std::string_view::npos) return std::nullopt;
    return line.substr(1, close - 1);
}

bool IsGroupName(std::string_view name) {
    if (name.empty()) return false;
    for (const char c : name) {
        if (c == '[' || (static_cast<unsigned char>(c) < 0x20) || c == 0x7F) return false;
    }
    return true;
}

// A key: no blank at either end, no ] and at most one locale in brackets at its end.
bool IsKeyName(std::string_view key) {
    const std::size_t open = key.find_first_of("[]");
    // Without a bracket, open is npos and name is the whole key. For Name[de], open is 4 and the
    // locale below starts at 5 with 8 - 4 - 2 = 2 characters.
    const std::string_view name = key.substr(0, open);
    if (name.empty() || name.front() == ' ' || name.back() == ' ') return false;
    if (open == std::string_view::npos) return true;
    if (key[open] == ']' || key.back() != ']') return false;
    const std::string_view locale = key.substr(open + 1, key.size() - open - 2);
    for (const char c : locale) {
        const bool plain = (c >= 'a' && c <= 'z') || (c >= 'A' && c <= 'Z') ||
                           (c >= '0' && c <= '9') || c == '-' || c == '_' || c == '.' || c == '@' ||
                           static_cast<unsigned char>(c) >= 0x80;
        if (!plain) return false;
    }
    return true;
}

// One pass from left to right, so what an escape yields is not read again: the three characters
// \\n become \n as two characters, not a line break.
std::string Unescape(std::string_view value) {
    std::string text;
    text.reserve(value.size());
    for (std::size_t i = 0; i < value.size(); ++i) {
        if (value[i] != '\\') {
            text += value[i];
            continue;
        }
        if (i + 1 == value.size()) break;  // a backslash at the end escapes nothing: GLib drops it
        switch (value[i + 1]) {
            case 's': text += ' '; break;
            case 'n': text += '\n'; break;
            case 't': text += '\t'; break;
            case 'r': text += '\r'; break;
            case '\\': text += '\\'; break;
            default:
                // Not a string escape: kept for the next reader (the Exec quoting, a list's \;).
                text += value[i];
                text += value[i + 1];
                break;
        }
        ++i;
    }
    return text;
}

// What makes ExecArgument quote the whole argument. % is not among them: it is doubled instead,
// quoted or not.
bool IsReserved(char c) {
    return std::string_view(" \t\n\"'\\><~|&;$*?#()`").find(c) != std::string_view::npos;
}

bool IsFieldCode(char c) {
    return std::string_view("fFuUdDnNickvm").find(c) != std::string_view::npos;
}

}  // namespace

std::optional<DesktopEntry> DesktopEntry::Parse(std::string_view text) {
    DesktopEntry entry;
    bool found = false;
    bool inGroup = false;
    bool anyGroup = false;
    // Only the first fault is kept, and reading goes on after it, so an entry can have both keys
    // and a problem.
    const auto fault = [&](std::string why) {
        if (entry.problem_.empty()) entry.problem_ = std::move(why);
    };
    std::size_t start = 0;
    while (start < text.size()) {
        std::size_t end = text.find('\n', start);
        if (end == std::string_view::npos) end = text.size();
        std::string_view line = text.substr(start, end - start);
        // After a last line without \n this is one past the text's size, which ends the loop.
        start = end + 1;
        if (!line.empty() && line.back() == '\r') line.remove_suffix(1);
        line = LeadingBlanksOff(line);
        if (line.empty() || line.front() == '#') continue;
        if (line.front() == '[') {
            const std::optional<std::string_view> group = GroupName(line);
            if (!group) {
                fault("its line " + std::string(line) + " is no group, key or comment");
                continue;
            }
            if (!IsGroupName(*group))
                fault("its group name [" + std::string(*group) + "] is not valid");
            // Set for a refused name too, so that the keys below a bad header do not land in
            // [Desktop Entry].
            inGroup = *group == "Desktop Entry";
            if (!anyGroup && !inGroup) fault("it does not begin with the [Desktop Entry] group");
            anyGroup = true;
            found = found || inGroup;
            continue;
        }
        const std::size_t equals = line.find('=');
        if (equals == std::string_view::npos || equals == 0) {
            fault("its line " + std::string(line) + " is no group, key or comment");
            continue;
        }
        // Blanks around the = are dropped, those at the value's end are not: "Name = a " is stored
        // as "Name" and "a ".
        const std::string_view key = TrailingBlanksOff(line.substr(0, equals));
        if (!IsKeyName(key)) {
            fault("its key name " + std::string(key) + " is not valid");
            continue;
        }
        if (!anyGroup) fault("it has a key before its first group");
        // Comes after the checks, so a bad key name counts as a fault in a foreign group as well.
        if (!inGroup || key.find('[') != std::string_view::npos) continue;
        entry.keys_.emplace_back(key, LeadingBlanksOff(line.substr(equals + 1)));
    }
    if (!found) return std::nullopt;
    return entry;
}

// Searches from the back, so that the last of a repeated key wins. The pointer leads into keys_
// and must not outlive the entry; null means no such key, while a key with an empty value gives an
// empty string.
const std::string* DesktopEntry::Raw(std::string_view key) const {
    for (auto it = keys_.rbegin(); it != keys_.rend(); ++it) {
        if (it->first == key) return &it->second;
    }
    return nullptr;
}

std::optional<std::string> DesktopEntry::Value(std::string_view key) const {
    const std::string* value = Raw(key);
    if (value == nullptr) return std::nullopt;
    return Unescape(*value);
}

bool DesktopEntry::Boolean(std::string_view key, bool fallback) const {
    const std::string* raw = Raw(key);
    if (raw == nullptr) return fallback;
    // Compared as written, without undoing escapes and with regard to case: "True" gives the
    // fallback.
    const std::string_view value = TrailingBlanksOff(*raw);
    if (value == "true" || value == "1") return true;
    if (value == "false" || value == "0") return false;
    return fallback;
}

std::vector<std::string> DesktopEntry::List(std::string_view key) const {
    std::vector<std::string> items;
    const std::optional<std::string> value = Value(key);
    if (!value) return items;
    std::string item;
    for (std::size_t i = 0; i < value->size(); ++i) {
        const char c = (*value)[i];
        // Unescape has left \; as two characters, which lets this loop tell it from a separator:
        // A\;B;C gives "A;B" and "C".
        if (c == '\\' && i + 1 < value->size() && (*value)[i + 1] == ';') {
            item += ';';
            ++i;
        } else if (c == ';') {
            items.push_back(std::move(item));
            // A moved-from string has no promised content, so it is emptied before the next item.
            item.clear();
        } else {
            item += c;
        }
    }
    // A closing semicolon adds no item: GNOME;XFCE; gives two. An empty item between two
    // semicolons is kept.
    if (!item.empty()) items.push_back(std::move(item));
    return items;
}

std::string WithDesktopEntryKey(std::string_view text, std::string_view key,
                                std::string_view value) {
    // One CRLF anywhere in the text decides the ending of the line that is written.
    const std::string lineEnd = text.find("\r\n") != std::string_view::npos ? "\r\n" : "\n";
    const std::string line = std::string(key) + "=" + std::string(value);
    std::string result;
    bool inGroup = false;
    bool done = false;
    std::size_t start = 0;
    while (start < text.size()) {
        std::size_t end = text.find('\n', start);
        // Here end lies past the \n, so whole carries its own line ending and is copied unchanged;
        // trimmed serves for comparing only.
        end = end == std::string_view::npos ? text.size() : end + 1;
        const std::string_view whole = text.substr(start, end - start);
        const std::string_view trimmed = Trimmed(whole.substr(0, whole.find('\n')));
        start = end;
        if (!trimmed.empty() && trimmed.front() == '[') {
            // The group ends without the key, so the line goes in before the next header. Setting
            // B in a text of [Desktop Entry], A=1 and [X] puts it between A=1 and [X].
            if (inGroup && !done) {
                result += line + lineEnd;
                done = true;
            }
            inGroup = trimmed == "[Desktop Entry]";
        } else if (inGroup && !done) {
            const std::size_t equals = trimmed.find('=');
            // The whole name before = must match, so setting Name leaves Name[de] alone, and a
            // commented-out #Name as well.
            if (equals != std::string_view::npos && Trimmed(trimmed.substr(0, equals)) == key) {
                result += line + lineEnd;
                done = true;
                continue;
            }
        } else if (inGroup) {
            // A later line of the key would count instead of ours (GLib takes the last): it goes.
            const std::size_t equals = trimmed.find('=');
            if (equals != std::string_view::npos && Trimmed(trimmed.substr(0, equals)) == key) {
                continue;
            }
        }
        result += whole;
    }
    if (!done) {
        // A last line without a line break gets one first, or the new line would run on from it.
        if (!result.empty() && result.back() != '\n') result += lineEnd;
        // With done still false, not being in the group means that the text has none: leaving it
        // would have written the line.
        if (!inGroup) result += "[Desktop Entry]" + lineEnd;
        result += line + lineEnd;
    }
    return result;
}

std::string EscapeValue(std::string_view value) {
    std::string text;
    text.reserve(value.size());
    for (std::size_t i = 0; i < value.size(); ++i) {
        switch (value[i]) {
            case '\\': text += "\\\\"; break;
            case '\n': text += "\\n"; break;
            case '\t': text += "\\t"; break;
            case '\r': text += "\\r"; break;
            // Only the outer blanks are escaped: " a b " becomes \sa b\s.
            case ' ': text += i == 0 || i + 1 == value.size() ? "\\s" : " "; break;
            default: text += value[i]; break;
        }
    }
    return text;
}

std::string ExecArgument(std::string_view argument) {
    // An empty argument needs its quotes, or nothing of it would be left between the blanks.
    bool quote = argument.empty();
    for (const char c : argument) quote = quote || IsReserved(c);
    std::string text;
    if (quote) text += '"';
    for (const char c : argument) {
        // For the argument a $5 the result is "a \$5" with the quotes; EscapeValue then doubles
        // that backslash, and a reader undoes the two layers in reverse.
        if (quote && (c == '"' || c == '`' || c == '$' || c == '\\')) text += '\\';
        if (c == '%') text += '%';
        text += c;
    }
    if (quote) text += '"';
    return text;
}

// Splits first and drops field codes from the finished words, so that taking a code out cannot
// join or divide arguments.
std::optional<std::vector<std::string>> SplitExec(std::string_view exec) {
    std::vector<std::string> arguments;
    for (const std::string& word : platform::SplitParams(exec)) {
        std::string argument;
        bool hadFieldCode = false;
        for (std::size_t i = 0; i < word.size(); ++i) {
            if (word[i] == '%' && i + 1 < word.size()) {
                if (word[i + 1] == '%') {
                    argument += '%';
                } else if (IsFieldCode(word[i + 1])) {
                    hadFieldCode = true;
                } else {
                    argument += word.substr(i, 2);  // not a field code: left as it stands
                }
                ++i;
            } else {
                argument += word[i];
            }
        }
        // Both conditions are needed: %U alone goes, --file=%f stays as --file=, and an argument
        // written as "" stays as an empty one.
        if (hadFieldCode && argument.empty()) continue;
        arguments.push_back(std::move(argument));
    }
    if (arguments.empty()) return std::nullopt;
    return arguments;
}

}  // namespace zorvi::autostart
