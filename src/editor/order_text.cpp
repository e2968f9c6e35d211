/*
 * Cuts the order text at its commas in one pass.
 */
#include "editor/order_text.h"

namespace zorvi::editor {

std::vector<std::string> SplitOrder(std::string_view order) {
    std::vector<std::string> names;
    std::size_t start = 0;
    while (start < order.size()) {
        std::size_t end = order.find(',', start);
        if (end == std::string_view::npos) end = order.size();
        if (end > start) names.emplace_back(order.substr(start, end - start));
        // Past the last entry this exceeds the size and ends the loop: "a" gives end 1, start 2.
        start = end + 1;
    }
    return names;
}

}  // namespace zorvi::editor
