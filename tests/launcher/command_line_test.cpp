// How a list's program and parameters become a Windows command line and POSIX arguments.

#include <gtest/gtest.h>

#include "platform/command_line.h"

namespace zorvi::platform::test_command_line {
namespace {

// The program gets quotes when it holds a blank or a tab and has none yet. The parameters follow
// one blank and are not touched, so the double blank before "two" stays, and empty parameters
// leave the line ending in that blank.
TEST(BuildCommandLine, ProgramBlankParamsWithBlankPathsQuoted) {
    const struct {
        const char* program;
        const char* params;
        const char* line;
    } cases[] = {
        {"C:\\Windows\\notepad.exe", "C:\\todo.txt", "C:\\Windows\\notepad.exe C:\\todo.txt"},
        {"C:\\Apps\\Mail\\mail.exe", "", "C:\\Apps\\Mail\\mail.exe "},
        {"C:\\Program Files\\App\\app.exe", "-x", "\"C:\\Program Files\\App\\app.exe\" -x"},
        {"C:\\Tab\there.exe", "", "\"C:\\Tab\there.exe\" "},
        {"\"C:\\Program Files\\a.exe\"", "", "\"C:\\Program Files\\a.exe\" "},
        {"a.exe", "\"quoted arg\"  two", "a.exe \"quoted arg\"  two"},
    };
    for (const auto& c : cases) {
        EXPECT_EQ(BuildCommandLine(c.program, c.params), c.line) << c.program;
    }
}

TEST(SplitParams, SplitsLikeAShellWithoutExpanding) {
    using Words = std::vector<std::string>;
    const struct {
        const char* params;
        Words words;
    } cases[] = {
        {"", {}},
        {"   \t ", {}},
        {"one", {"one"}},
        {"  one   two\tthree ", {"one", "two", "three"}},
        {"\"big world\" x", {"big world", "x"}},
        {"'single quoted'", {"single quoted"}},
        {"a\"b c\"d", {"ab cd"}},
        {"\"\" ''", {"", ""}},
        {"'it''s'", {"its"}},
        {"\"say \\\"hi\\\"\"", {"say \"hi\""}},
        {"\"back\\slash\"", {"back\\slash"}},
        {"\"\\\\\"", {"\\"}},
        {"'\\n stays'", {"\\n stays"}},
        {"a\\ b", {"a b"}},
        {"C:\\todo.txt", {"C:todo.txt"}},
        {"trailing\\", {"trailing\\"}},
        {"$HOME ~ * ? [a] `cmd` $(cmd) # ; | & > <",
         {"$HOME", "~", "*", "?", "[a]", "`cmd`", "$(cmd)", "#", ";", "|", "&", ">", "<"}},
        {"\"$HOME\" '$HOME'", {"$HOME", "$HOME"}},
        {"\"open quote runs", {"open quote runs"}},
        {"'open single", {"open single"}},
        {"x 'open single", {"x", "open single"}},
    };
    for (const auto& c : cases) {
        EXPECT_EQ(SplitParams(c.params), c.words) << "params=" << c.params;
    }
}

// Arguments taken from elsewhere (a desktop's autostart entry) become a list's parameters that
// split back into exactly those arguments, and plain ones stay readable.
TEST(JoinParams, JoinsWhatSplitParamsSplitsBack) {
    using Words = std::vector<std::string>;
    // Only words that would not survive the split get single quotes: an empty one, or one with
    // blanks, quotes or backslashes. $HOME stays bare because SplitParams expands nothing. A
    // single quote inside a word closes the quoting, follows escaped and opens it again, so it's
    // becomes 'it'\''s'.
    const struct {
        Words words;
        const char* params;
    } cases[] = {
        {{}, ""},
        {{"--flag", "value"}, "--flag value"},
        {{"two words"}, "'two words'"},
        {{""}, "''"},
        {{"it's"}, "'it'\\''s'"},
        {{"say \"hi\""}, "'say \"hi\"'"},
        {{"C:\\todo.txt"}, "'C:\\todo.txt'"},
        {{"tab\there", "line\nbreak"}, "'tab\there' 'line\nbreak'"},
        {{"$HOME", "~", "*", "#", ";", "|"}, "$HOME ~ * # ; |"},
    };
    for (const auto& c : cases) {
        EXPECT_EQ(JoinParams(c.words), c.params);
        // The line above pins the exact text; this one asks that it splits back into the same
        // words.
        EXPECT_EQ(SplitParams(JoinParams(c.words)), c.words) << c.params;
    }
}

}  // namespace
}  // namespace zorvi::platform::test_command_line
