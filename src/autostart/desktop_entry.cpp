#include "autostart/desktop_entry.h"

#include "platform/command_line.h"

namespace zorvi::autostart {
namespace {

std::string_view Trimmed(std::string_view text) {
    const std::size_t first = text.find_first_not_of(" \t");
    if (first == std::string_view::npos) return {};
    const std::size_t last = text.find_last_not_of(" \t\r");
    return text.substr(first, last - first + 1);
}

std::string Unescape(std::string_view value) {
    std::string text;
    text.reserve(value.size());
    for (std::size_t i = 0; i < value.size(); ++i) {
        if (value[i] != '\\' || i + 1 == value.size()) {
            text += value[i];
            continue;
        }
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
    std::size_t start = 0;
    while (start <= text.size()) {
        std::size_t end = text.find('\n', start);
        if (end == std::string_view::npos) end = text.size();
        const std::string_view line = Trimmed(text.substr(start, end - start));
        start = end + 1;
        if (line.empty() || line.front() == '#') continue;
        if (line.front() == '[') {
            inGroup = line == "[Desktop Entry]";
            found = found || inGroup;
            continue;
        }
        if (!inGroup) continue;
        const std::size_t equals = line.find('=');
        if (equals == std::string_view::npos) continue;
        const std::string_view key = Trimmed(line.substr(0, equals));
        if (key.empty() || key.find('[') != std::string_view::npos) continue;
        if (entry.Value(key)) continue;
        entry.keys_.emplace_back(std::string(key), std::string(Trimmed(line.substr(equals + 1))));
    }
    if (!found) return std::nullopt;
    return entry;
}

std::optional<std::string> DesktopEntry::Value(std::string_view key) const {
    for (const auto& [name, value] : keys_) {
        if (name == key) return Unescape(value);
    }
    return std::nullopt;
}

bool DesktopEntry::Boolean(std::string_view key, bool fallback) const {
    const std::optional<std::string> value = Value(key);
    if (value == "true") return true;
    if (value == "false") return false;
    return fallback;
}

std::vector<std::string> DesktopEntry::List(std::string_view key) const {
    std::vector<std::string> items;
    const std::optional<std::string> value = Value(key);
    if (!value) return items;
    std::string item;
    for (std::size_t i = 0; i < value->size(); ++i) {
        const char c = (*value)[i];
        if (c == '\\' && i + 1 < value->size() && (*value)[i + 1] == ';') {
            item += ';';
            ++i;
        } else if (c == ';') {
            items.push_back(std::move(item));
            item.clear();
        } else {
            item += c;
        }
    }
    if (!item.empty()) items.push_back(std::move(item));
    return items;
}

std::string WithDesktopEntryKey(std::string_view text, std::string_view key,
                                std::string_view value) {
    const std::string lineEnd = text.find("\r\n") != std::string_view::npos ? "\r\n" : "\n";
    const std::string line = std::string(key) + "=" + std::string(value);
    std::string result;
    bool inGroup = false;
    bool done = false;
    std::size_t start = 0;
    while (start < text.size()) {
        std::size_t end = text.find('\n', start);
        end = end == std::string_view::npos ? text.size() : end + 1;
        const std::string_view whole = text.substr(start, end - start);
        const std::string_view trimmed = Trimmed(whole.substr(0, whole.find('\n')));
        start = end;
        if (!trimmed.empty() && trimmed.front() == '[') {
            if (inGroup && !done) {
                result += line + lineEnd;
                done = true;
            }
            inGroup = trimmed == "[Desktop Entry]";
        } else if (inGroup && !done) {
            const std::size_t equals = trimmed.find('=');
            if (equals != std::string_view::npos && Trimmed(trimmed.substr(0, equals)) == key) {
                result += line + lineEnd;
                done = true;
                continue;
            }
        }
        result += whole;
    }
    if (!done) {
        if (!result.empty() && result.back() != '\n') result += lineEnd;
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
            case ' ': text += i == 0 || i + 1 == value.size() ? "\\s" : " "; break;
            default: text += value[i]; break;
        }
    }
    return text;
}

std::string ExecArgument(std::string_view argument) {
    bool quote = argument.empty();
    for (const char c : argument) quote = quote || IsReserved(c);
    std::string text;
    if (quote) text += '"';
    for (const char c : argument) {
        if (quote && (c == '"' || c == '`' || c == '$' || c == '\\')) text += '\\';
        if (c == '%') text += '%';
        text += c;
    }
    if (quote) text += '"';
    return text;
}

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
        if (hadFieldCode && argument.empty()) continue;
        arguments.push_back(std::move(argument));
    }
    if (arguments.empty()) return std::nullopt;
    return arguments;
}

}  // namespace zorvi::autostart
