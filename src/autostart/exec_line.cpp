/*
 * Turns an Exec line into words in three steps: Expanded replaces the field codes, Tokens cuts the
 * text into raw words, and Unquoted takes the quoting out of each. Because the codes are replaced
 * before the split, inserted fields go through ShellQuoted, which keeps a name with blanks in one
 * word. ExecLineWords runs the steps and returns either words or a problem.
 */
#include "autostart/exec_line.h"

namespace zorvi::autostart {
namespace {

std::string Expanded(std::string_view exec, const ExecFields& fields) {
    std::string text;
    text.reserve(exec.size());
    for (std::size_t i = 0; i < exec.size(); ++i) {
        // A % at the very end has no code after it and stays. Inserted fields go straight to the
        // output, so a % inside a name is not expanded again.
        if (exec[i] != '%' || i + 1 == exec.size()) {
            text += exec[i];
            continue;
        }
        switch (exec[++i]) {
            case '%': text += '%'; break;
            case 'c':
                if (!fields.name.empty()) text += ShellQuoted(fields.name);
                break;
            case 'k': text += ShellQuoted(fields.file); break;
            case 'i':
                if (!fields.icon.empty()) text += "--icon " + ShellQuoted(fields.icon);
                break;
            default: break;  // files, the deprecated codes and unknown ones: nothing
        }
    }
    return text;
}

// The line cut into raw words, quotes and backslashes still in them; false when a quote or a
// backslash is left open.
bool Tokens(std::string_view line, std::vector<std::string>& tokens) {
    std::string token;
    bool hasToken = false;  // a word has begun, even if it is still empty ('' or "")
    const auto begin = [&] { hasToken = true; };
    const auto delimit = [&] {
        if (hasToken) tokens.push_back(std::move(token));
        token.clear();
        hasToken = false;
    };
    char quote = '\0';
    bool escaped = false;  // an odd run of backslashes ends just before this character
    for (std::size_t i = 0; i < line.size(); ++i) {
        const char c = line[i];
        if (quote == '\\') {
            // A backslash before a line break vanishes with it, so the word goes on in the next
            // line.
            if (c != '\n') {
                begin();
                token += std::string{'\\', c};
            }
            quote = '\0';
        } else if (quote == '#') {
            while (i < line.size() && line[i] != '\n') ++i;
            quote = '\0';
            if (i == line.size()) break;
        } else if (quote != '\0') {
            // In "a\"b" the inner quote is escaped and does not close; in "a\\" the second
            // backslash clears escaped, so the last quote does.
            if (c == quote && !(quote == '"' && escaped)) quote = '\0';
            token += c;
        } else if (c == '\n') {
            delimit();
        } else if (c == ' ' || c == '\t') {
            // A run of blanks ends a word once. An empty '' still counts as a word, since its
            // quote characters are in token.
            if (!token.empty()) delimit();
        } else if (c == '\'' || c == '"') {
            begin();
            token += c;
            quote = c;
        } else if (c == '\\') {
            // Not added to token yet: the next character decides. With none left, the state stays
            // set and the line is refused.
            quote = c;
        } else if (c == '#' && (i == 0 || line[i - 1] == ' ' || line[i - 1] == '\n')) {
            quote = c;
        } else {
            begin();
            token += c;
        }
        escaped = c == '\\' && !escaped;
    }
    delimit();
    return quote == '\0';
}

// A raw word with its quotes and backslashes undone.
std::string Unquoted(std::string_view token) {
    // Quoted and plain pieces of one word run together: a"b c"'d' gives ab cd.
    std::string text;
    for (std::size_t i = 0; i < token.size(); ++i) {
        const char c = token[i];
        if (c == '\\') {
            if (++i < token.size() && token[i] != '\n') text += token[i];
        } else if (c == '\'') {
            while (++i < token.size() && token[i] != '\'') text += token[i];
        } else if (c == '"') {
            while (++i < token.size() && token[i] != '"') {
                if (token[i] == '\\' && i + 1 < token.size() &&
                    std::string_view("\"\\`$\n").find(token[i + 1]) != std::string_view::npos) {
                    ++i;
                }
                text += token[i];
            }
        } else {
            text += c;
        }
    }
    return text;
}

}  // namespace

std::string ShellQuoted(std::string_view text) {
    std::string quoted = "'";
    // Single quotes have no escape inside them, so a ' closes them, adds an escaped one and opens
    // them again: it's becomes 'it'\''s'.
    for (const char c : text) quoted += c == '\'' ? std::string("'\\''") : std::string(1, c);
    return quoted + "'";
}

ExecWords ExecLineWords(std::string_view exec, const ExecFields& fields) {
    ExecWords result;
    std::vector<std::string> tokens;
    if (!Tokens(Expanded(exec, fields), tokens)) {
        result.problem = "a quote or a backslash in it is not closed";
        return result;
    }
    if (tokens.empty()) {
        result.problem = "it is empty";
        return result;
    }
    for (const std::string& token : tokens) result.words.push_back(Unquoted(token));
    return result;
}

}  // namespace zorvi::autostart
