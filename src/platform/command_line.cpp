/*
 * Builds and takes apart parameter text: BuildCommandLine glues program and parameters into one
 * line and leaves the parameters untouched, while SplitParams and JoinParams form a pair for
 * argument lists. SplitParams walks the text once with an index, and each branch moves that index
 * past what it used. JoinParams must quote whatever SplitParams would treat specially, so a change
 * to the separators or quoting rules of one has to be matched in the other.
 */
#include "platform/command_line.h"

namespace zorvi::platform {

std::string BuildCommandLine(std::string_view program, std::string_view params) {
    // A program text that already holds a quotation mark is left as it is, since a second pair
    // around it would break up the quoting it brings along.
    const bool needsQuotes = program.find_first_of(" \t") != std::string_view::npos &&
                             program.find('"') == std::string_view::npos;
    std::string line;
    // Room for the three characters that can be added: two quotation marks and one blank.
    line.reserve(program.size() + params.size() + 3);
    if (needsQuotes) {
        line.append("\"").append(program).append("\"");
    } else {
        line.append(program);
    }
    line.append(" ").append(params);
    return line;
}

namespace {

bool IsSeparator(char c) { return c == ' ' || c == '\t' || c == '\n'; }

bool EscapableInDoubleQuotes(char c) {
    return c == '$' || c == '`' || c == '"' || c == '\\' || c == '\n';
}

}  // namespace

std::vector<std::string> SplitParams(std::string_view params) {
    std::vector<std::string> words;
    std::string word;
    bool inWord = false;  // also true for a word that is only an empty pair of quotes
    std::size_t i = 0;
    const std::size_t n = params.size();
    while (i < n) {
        const char c = params[i];
        if (IsSeparator(c)) {
            // Runs of separators give no empty words, because inWord is false from the second one
            // on. The clear() below is needed because a moved-from string has no specified
            // content.
            if (inWord) words.push_back(std::move(word));
            word.clear();
            inWord = false;
            ++i;
        } else if (c == '\'') {
            inWord = true;
            const std::size_t close = params.find('\'', i + 1);
            // Without a closing quote, end is n and the rest of the text joins the word.
            const std::size_t end = close == std::string_view::npos ? n : close;
            word.append(params.substr(i + 1, end - i - 1));
            i = close == std::string_view::npos ? n : close + 1;
        } else if (c == '"') {
            inWord = true;
            ++i;
            while (i < n && params[i] != '"') {
                // Before other characters the backslash itself is kept: "\a" in double quotes
                // gives both characters, "\$" gives only the dollar sign.
                if (params[i] == '\\' && i + 1 < n && EscapableInDoubleQuotes(params[i + 1])) {
                    if (params[i + 1] != '\n') word.push_back(params[i + 1]);
                    i += 2;
                } else {
                    word.push_back(params[i++]);
                }
            }
            if (i < n) ++i;  // the closing quote
        } else if (c == '\\' && i + 1 < n) {
            if (params[i + 1] != '\n') {  // a backslash before a line break joins the lines
                inWord = true;
                word.push_back(params[i + 1]);
            }
            i += 2;
        } else {
            // Also takes a lone backslash that is the last character, which stays in the word.
            inWord = true;
            word.push_back(c);
            ++i;
        }
    }
    if (inWord) words.push_back(std::move(word));
    return words;
}

std::string JoinParams(const std::vector<std::string>& arguments) {
    std::string params;
    for (const std::string& argument : arguments) {
        if (!params.empty()) params += ' ';
        // $ and * need no quotes here, since SplitParams expands nothing.
        const bool plain =
            !argument.empty() && argument.find_first_of(" \t\n'\"\\") == std::string::npos;
        if (plain) {
            params += argument;
            continue;
        }
        params += '\'';
        for (const char c : argument) {
            if (c == '\'') {
                // Closes the quotes, adds an escaped quote and opens them again: it's becomes
                // 'it'\''s', which SplitParams reads as one word because no separator stands
                // between the pieces.
                params += "'\\''";
            } else {
                params += c;
            }
        }
        params += '\'';
    }
    return params;
}

}  // namespace zorvi::platform
