#include "editor/command_line.h"

namespace zorvi::editor {

CommandLinePath ResolveCommandLinePath(std::string_view tail, std::string_view currentDirectory,
                                       char separator) {
    CommandLinePath result;
    if (tail.empty()) return result;
    if (tail.find(separator) != std::string_view::npos) {
        result.path = tail;
        return result;
    }
    result.startDirectory = currentDirectory;
    result.path = std::string(currentDirectory) + separator + std::string(tail);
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
