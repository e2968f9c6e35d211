#pragma once
// The editor's one command-line argument: the path of a launch list to open; on Linux also the
// options that a program with a manual page answers (--help, --version).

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

// What the Linux editor's arguments ask for. Options come first; "--" ends them, so that a list
// whose name begins with "-" can follow. The words after the options are one name
// (list_format::ListNameFromWords).
struct EditorCommand {
    enum class Action { Open, Help, Version, Refuse };
    Action action = Action::Open;
    std::string tail;     // Open: the list's name, the words joined by one blank; empty for none
    std::string refusal;  // Refuse: what is wrong with the command line
};
EditorCommand ParseEditorArguments(const std::vector<std::string>& arguments);

// The text of --help.
std::string EditorHelpText();

}  // namespace zorvi::editor
