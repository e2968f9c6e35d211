#pragma once
// An autostart entry's Exec line turned into the program and arguments that the desktop starts,
// read as GLib reads it (GDesktopAppInfo, which the session managers of GNOME, Cinnamon, MATE,
// Xfce and others use): the field codes are replaced in the text first, then the text is split
// into words with g_shell_parse_argv's rules.

#include <optional>
#include <string>
#include <string_view>
#include <vector>

namespace zorvi::autostart {

// What a field code stands for when the desktop starts the entry at login, without files.
struct ExecFields {
    std::string name;  // %c: the entry's Name, when not empty
    std::string icon;  // %i: "--icon" and this, when not empty
    std::string file;  // %k: the entry's own file
};

struct ExecWords {
    std::vector<std::string> words;  // the program first; empty when the line cannot be read
    std::string problem;             // why not, when words is empty
};

// %f %F %u %U and the deprecated %d %D %n %N %v %m stand for nothing, %% is one %, and a code
// that is none stands for nothing too; %c %i %k become the quoted field. Blanks, tabs and line
// breaks separate words; single quotes keep everything; double quotes keep all but a backslash
// before " \ ` $ or a line break; a backslash outside quotes keeps the next character; a # at the
// start of a word that follows a blank or a line break begins a comment up to the line's end. A
// quote left open, a backslash at the end, or no word at all make the line unreadable.
ExecWords ExecLineWords(std::string_view exec, const ExecFields& fields);

// A text in single quotes, as g_shell_quote writes it: ' inside as '\''.
std::string ShellQuoted(std::string_view text);

}  // namespace zorvi::autostart
