/*
 * Reads a run's record, one JSON object per line, back into events. ReadRecord splits the text at
 * line breaks and hands each line to ReadRecordLine, which walks it once with a JsonCursor and
 * sorts the members into the event's name, its time, its texts and its numbers. The cursor moves
 * forward only, and a failed read is not rewound: the line is given up instead. A line that fails
 * costs just itself, so the other events still come through.
 */
#include "timeline/record_reader.h"

#include <cstdlib>

namespace zorvi::timeline {
namespace {

// Holds a view of the line, not a copy, so the text must outlive the cursor. at_ never passes the
// end of the text, which keeps the substr calls from throwing.
class JsonCursor {
public:
    explicit JsonCursor(std::string_view text) : text_(text) {}

    void SkipBlanks() {
        while (at_ < text_.size() && (text_[at_] == ' ' || text_[at_] == '\t' ||
                                      text_[at_] == '\r' || text_[at_] == '\n')) {
            ++at_;
        }
    }
    bool Take(char c) {
        SkipBlanks();
        if (at_ >= text_.size() || text_[at_] != c) return false;
        ++at_;
        return true;
    }
    char Peek() {
        SkipBlanks();
        return at_ < text_.size() ? text_[at_] : '\0';
    }
    bool AtEnd() {
        SkipBlanks();
        return at_ == text_.size();
    }

    // Returns the string with its escapes resolved, or none when the closing quotation mark is
    // missing, as in a line that was cut off while being written. Other bytes, UTF-8 included, are
    // copied as they are.
    std::optional<std::string> String() {
        if (!Take('"')) return std::nullopt;
        std::string value;
        while (at_ < text_.size()) {
            const char c = text_[at_++];
            if (c == '"') return value;
            if (c != '\\') {
                value += c;
                continue;
            }
            if (at_ >= text_.size()) return std::nullopt;
            const char escaped = text_[at_++];
            switch (escaped) {
                case 'n': value += '\n'; break;
                case 't': value += '\t'; break;
                case 'r': value += '\r'; break;
                case 'b': value += '\b'; break;
                case 'f': value += '\f'; break;
                case 'u': {
                    if (at_ + 4 > text_.size()) return std::nullopt;
                    const unsigned long code =
                        std::strtoul(std::string(text_.substr(at_, 4)).c_str(), nullptr, 16);
                    at_ += 4;
                    AppendUtf8(static_cast<unsigned>(code), value);
                    break;
                }
                // Covers the quotation mark, the backslash and the slash, which stand for
                // themselves after a backslash.
                default: value += escaped; break;
            }
        }
        return std::nullopt;
    }

    // Gathers every character that a number may contain, then lets strtod judge the whole. "1-2"
    // is gathered in full, but strtod stops before the "-", so the result is none. The copy gives
    // strtod the closing null that a view lacks.
    std::optional<double> Number() {
        SkipBlanks();
        const std::size_t begin = at_;
        while (at_ < text_.size() &&
               std::string_view("+-.eE0123456789").find(text_[at_]) != std::string_view::npos) {
            ++at_;
        }
        if (at_ == begin) return std::nullopt;
        const std::string digits(text_.substr(begin, at_ - begin));
        char* end = nullptr;
        const double value = std::strtod(digits.c_str(), &end);
        if (end != digits.c_str() + digits.size()) return std::nullopt;
        return value;
    }

    // Moves on only when the word matches, so the caller can try one word after another. The
    // character after it is not checked here: "truex" passes as "true", and the caller then
    // refuses the line because neither a comma nor a brace follows.
    bool Word(std::string_view word) {
        SkipBlanks();
        if (text_.substr(at_, word.size()) != word) return false;
        at_ += word.size();
        return true;
    }

    // An object or an array, whatever it holds.
    bool SkipNested() {
        int depth = 0;
        do {
            const char c = Peek();
            // Strings are read whole so that a bracket inside one, as in ["}"], does not change
            // the depth.
            if (c == '"') {
                if (!String()) return false;
                continue;
            }
            if (c == '\0') return false;
            if (c == '{' || c == '[') ++depth;
            if (c == '}' || c == ']') --depth;
            ++at_;
        } while (depth > 0);
        return true;
    }

private:
    // Four hexadecimal digits reach at most 0xFFFF, so three bytes are enough. 0xE9 takes the
    // middle branch and becomes 0xC3 0xA9.
    static void AppendUtf8(unsigned code, std::string& out) {
        if (code < 0x80) {
            out += static_cast<char>(code);
        } else if (code < 0x800) {
            out += static_cast<char>(0xC0 | (code >> 6));
            out += static_cast<char>(0x80 | (code & 0x3F));
        } else {
            out += static_cast<char>(0xE0 | (code >> 12));
            out += static_cast<char>(0x80 | ((code >> 6) & 0x3F));
            out += static_cast<char>(0x80 | (code & 0x3F));
        }
    }

    std::string_view text_;
    std::size_t at_ = 0;
};

}  // namespace

std::string RecordEvent::Text(const std::string& name) const {
    const auto found = texts.find(name);
    return found != texts.end() ? found->second : std::string();
}

std::optional<double> RecordEvent::Number(const std::string& name) const {
    const auto found = numbers.find(name);
    if (found == numbers.end()) return std::nullopt;
    return found->second;
}

// Gives an event only for a complete object with a numeric "t" and a non-empty "event" string,
// with nothing but blanks after it. When a name occurs twice with the same kind of value, the
// later one wins.
std::optional<RecordEvent> ReadRecordLine(std::string_view line) {
    JsonCursor json(line);
    if (!json.Take('{')) return std::nullopt;
    RecordEvent event;
    bool hasTime = false;
    if (!json.Take('}')) {
        do {
            // A comma must be followed by another name, so an object ending in ",}" is refused
            // here.
            const std::optional<std::string> name = json.String();
            if (!name || !json.Take(':')) return std::nullopt;
            const char first = json.Peek();
            if (first == '"') {
                const std::optional<std::string> value = json.String();
                if (!value) return std::nullopt;
                if (*name == "event") {
                    event.event = *value;
                } else {
                    event.texts[*name] = *value;
                }
            } else if (first == '{' || first == '[') {
                // Nested values are stepped over and leave no trace in the event.
                if (!json.SkipNested()) return std::nullopt;
            } else if (json.Word("true")) {
                // Truth values share the map of numbers, so Number() returns 1 or 0 for them.
                event.numbers[*name] = 1;
            } else if (json.Word("false")) {
                // A null, taken by the next branch, stores nothing, so Number() gives none for it,
                // just as for a missing name.
                event.numbers[*name] = 0;
            } else if (json.Word("null")) {
            } else {
                const std::optional<double> value = json.Number();
                if (!value) return std::nullopt;
                if (*name == "t") {
                    event.t = *value;
                    hasTime = true;
                } else {
                    event.numbers[*name] = *value;
                }
            }
        } while (json.Take(','));
        if (!json.Take('}')) return std::nullopt;
    }
    if (!json.AtEnd() || !hasTime || event.event.empty()) return std::nullopt;
    return event;
}

std::vector<RecordEvent> ReadRecord(std::string_view text) {
    std::vector<RecordEvent> events;
    while (!text.empty()) {
        const std::size_t end = text.find('\n');
        const std::string_view line = text.substr(0, end);
        if (std::optional<RecordEvent> event = ReadRecordLine(line)) {
            events.push_back(std::move(*event));
        }
        // The last line may lack its line break; it has been read by now, and there is nothing
        // left to remove.
        if (end == std::string_view::npos) break;
        text.remove_prefix(end + 1);
    }
    return events;
}

}  // namespace zorvi::timeline
