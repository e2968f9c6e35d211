/*
 * Splits the order text at its commas in two ways, which differ in whether empty entries are kept.
 */
#include "list_format/order_entries.h"

#include <cstddef>

namespace zorvi::list_format {

std::vector<std::string> LauncherOrderEntries(std::string_view order) {
    std::vector<std::string> entries;
    std::size_t start = 0;
    for (;;) {
        const std::size_t comma = order.find(',', start);
        if (comma == std::string_view::npos) {
            // start may equal the text's length here, which substr allows: "a," has its comma at
            // 1, so start is 2 and the last entry is empty.
            entries.emplace_back(order.substr(start));
            return entries;
        }
        entries.emplace_back(order.substr(start, comma - start));
        start = comma + 1;
    }
}

std::vector<std::string> EditorOrderNames(std::string_view order) {
    std::vector<std::string> names;
    std::size_t start = 0;
    while (start < order.size()) {
        std::size_t end = order.find(',', start);
        // With no comma left, start becomes size + 1 below and the loop ends.
        if (end == std::string_view::npos) end = order.size();
        if (end > start) names.emplace_back(order.substr(start, end - start));
        start = end + 1;
    }
    return names;
}

}  // namespace zorvi::list_format
