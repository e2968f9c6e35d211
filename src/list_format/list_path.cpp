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

}  // namespace zorvi::list_format
