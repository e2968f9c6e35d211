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

// A tail is completed as the launcher completes its own (list_format::ListPathFor); an empty one
// opens no list.
CommandLinePath ResolveCommandLinePath(std::string_view tail, std::string_view currentDirectory,
                                       char separator);

// Where the system hands over separate arguments (POSIX), the tail is all of them joined by one
// blank.
std::string JoinArguments(const std::vector<std::string>& arguments);

}  // namespace zorvi::editor
