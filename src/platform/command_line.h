#pragma once
// The two ways a launch list's program and parameters become what the system starts.

#include <string>
#include <string_view>
#include <vector>

namespace zorvi::platform {

// Windows: the program, one blank, the parameters; the blank is there also when the parameters
// are empty. A program path holding a blank or a tab is put in quotation marks, since otherwise
// the started program would take the first piece of its own path for its name and the rest for
// its first argument.
std::string BuildCommandLine(std::string_view program, std::string_view params);

// POSIX: the parameters split into arguments as a POSIX shell splits words: blanks, tabs and line
// breaks separate; single quotes keep everything up to the next single quote; double quotes keep
// everything but a backslash before $ ` " \ or a line break; a backslash outside quotes keeps the
// next character. Nothing is expanded: no variables, globs, tildes, comments or operators, so
// $HOME, *, ~, # and ; reach the program as they stand. A quote left open runs to the end.
std::vector<std::string> SplitParams(std::string_view params);

// The arguments joined into parameters that SplitParams splits into them again: an argument that
// is empty or holds a blank, a quote, a backslash or a line break goes in single quotes, a single
// quote in it as '\''.
std::string JoinParams(const std::vector<std::string>& arguments);

}  // namespace zorvi::platform
