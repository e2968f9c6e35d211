#pragma once
// What follows the program's own name on its command line.

#include <optional>
#include <string>
#include <vector>

namespace zorvi::platform {

// Windows: the raw command line after the program's name and the blanks that follow it, quotation
// marks and all. Elsewhere: the arguments joined by one blank.
std::string CommandTail(int argc, char** argv);

// The command line as this system hands it over: Windows gives one raw text, POSIX systems the
// arguments one by one.
struct ProgramArguments {
    std::optional<std::string> rawTail;  // Windows: CommandTail's text
    std::vector<std::string> arguments;  // POSIX: the arguments after the program's name
};
ProgramArguments ProgramArgumentsOf(int argc, char** argv);

}  // namespace zorvi::platform
