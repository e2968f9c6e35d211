/*
 * Turns the editor's command line into the list to open or another action. ParseEditorArguments
 * sorts options from the list's name and leaves that name in tail; ResolveCommandLinePath makes a
 * path of such a tail.
 */
#include "editor/command_line.h"

#include <optional>

#include "list_format/list_path.h"

namespace zorvi::editor {

CommandLinePath ResolveCommandLinePath(std::string_view tail, std::string_view currentDirectory,
                                       char separator) {
    CommandLinePath result;
    if (tail.empty()) return result;
    bool completed = false;
    // The callback runs only if ListPathFor asks for the current directory, and completed records
    // that it did. It always supplies a directory, and the result is dereferenced on that ground.
    result.path = *list_format::ListPathFor(tail, separator, [&] {
        completed = true;
        return std::optional<std::string>(currentDirectory);
    });
    if (completed) result.startDirectory = currentDirectory;
    return result;
}

EditorCommand ParseEditorArguments(const std::vector<std::string>& arguments) {
    using Action = EditorCommand::Action;
    EditorCommand command;
    std::size_t next = 0;
    // Leaves next at the first word of the name. Options after that word are part of it: in "my
    // list --help" the last word asks for nothing.
    for (; next < arguments.size(); ++next) {
        const std::string& word = arguments[next];
        if (word == "--") {
            ++next;
            break;
        }
        if (word.size() < 2 || word.front() != '-') break;  // "-" alone is a name
        if (word == "-h" || word == "--help") {
            command.action = Action::Help;
        } else if (word == "--version") {
            // Help wins over the version in either order.
            if (command.action != Action::Help) command.action = Action::Version;
        } else {
            // An unknown option ends the parsing at once and overrides an earlier --help or
            // --version.
            command.action = Action::Refuse;
            command.refusal = "unknown option " + word +
                              " (a list whose name begins with - follows --; --help lists the "
                              "options)";
            return command;
        }
    }
    if (command.action == Action::Open) {
        command.tail = list_format::ListNameFromWords(arguments, next);
    }
    return command;
}

// The options listed here are those that ParseEditorArguments answers; a change to one needs the
// other.
std::string EditorHelpText() {
    return "Usage: zorviedit [QT OPTIONS] [OPTIONS] [--] [LIST]\n"
           "Opens the launch list LIST in the editor, or a new list when none is given.\n"
           "\n"
           "  -h, --help  show this text\n"
           "  --version   show the version\n"
           "  --          end of the options: a list whose name begins with - follows it\n"
           "\n"
           "LIST is a path, or a file name in the current folder. The words after the\n"
           "options are one name, blanks included. A list that does not exist yet opens\n"
           "empty under that name. Qt's own options (-style, -platform...) come first.\n";
}

}  // namespace zorvi::editor
