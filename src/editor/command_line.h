#pragma once
// The editor's one command-line argument: the path of a launch list to open.

#include <string>
#include <string_view>
#include <vector>

namespace zorvi::editor {

struct CommandLinePath {
    std::string path;            // empty: start with a new list
    std::string startDirectory;  // the directory that completed a bare file name, else empty
};

// A tail without the path separator anywhere is a bare file name: it is completed as the current
// directory, the separator and the tail, even when the directory already ends with a separator.
// Any other tail is used unchanged, quotes and trailing blanks included.
CommandLinePath ResolveCommandLinePath(std::string_view tail, std::string_view currentDirectory,
                                       char separator);

// Where the system hands over separate arguments (POSIX), the tail is all of them joined by one blank.
std::string JoinArguments(const std::vector<std::string>& arguments);

}  // namespace zorvi::editor
