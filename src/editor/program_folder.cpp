/*
 * Cuts a program's path down to its folder.
 */
#include "editor/program_folder.h"

namespace zorvi::editor {

std::string ProgramFolder(const std::string& path, char separator) {
    const std::size_t cut = path.rfind(separator);
    if (cut == std::string::npos) return {};
    // Testing cut == 0 first keeps path[cut - 1] inside the text.
    const bool root = cut == 0 || (separator == '\\' && path[cut - 1] == ':');
    return path.substr(0, root ? cut + 1 : cut);
}

}  // namespace zorvi::editor
