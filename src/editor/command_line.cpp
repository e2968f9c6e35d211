#include "editor/command_line.h"

#include <optional>

#include "list_format/list_path.h"

namespace zorvi::editor {

CommandLinePath ResolveCommandLinePath(std::string_view tail, std::string_view currentDirectory,
                                       char separator) {
    CommandLinePath result;
    if (tail.empty()) return result;
    bool completed = false;
    result.path = *list_format::ListPathFor(tail, separator, [&] {
        completed = true;
        return std::optional<std::string>(currentDirectory);
    });
    if (completed) result.startDirectory = currentDirectory;
    return result;
}

std::string JoinArguments(const std::vector<std::string>& arguments) {
    std::string tail;
    for (std::size_t i = 0; i < arguments.size(); ++i) {
        if (i > 0) tail += ' ';
        tail += arguments[i];
    }
    return tail;
}

}  // namespace zorvi::editor
