/*
 * Turns the list name given on a command line into a path, and joins separate arguments into one
 * such name.
 */
#include "list_format/list_path.h"

namespace zorvi::list_format {

std::optional<std::string> ListPathFor(
    std::string_view name, char separator,
    const std::function<std::optional<std::string>()>& workingFolder) {
    if (name.find(separator) != std::string_view::npos) return std::string(name);
    std::optional<std::string> folder = workingFolder();
    if (!folder) return std::nullopt;
    return *folder + separator + std::string(name);
}

std::string ListNameFromWords(const std::vector<std::string>& words, std::size_t first) {
    std::string name;
    for (std::size_t i = first; i < words.size(); ++i) {
        // "my" and "list.zrv" give "my list.zrv"; a first past the last word gives an empty name.
        if (i > first) name += ' ';
        name += words[i];
    }
    return name;
}

}  // namespace zorvi::list_format
