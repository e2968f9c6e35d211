#include "launcher/list_values.h"

#include <algorithm>
#include <cstddef>

namespace zorvi::launcher {

std::vector<std::string> SplitOrder(std::string_view order) {
    std::vector<std::string> entries;
    std::size_t start = 0;
    for (;;) {
        const std::size_t comma = order.find(',', start);
        if (comma == std::string_view::npos) {
            entries.emplace_back(order.substr(start));
            return entries;
        }
        entries.emplace_back(order.substr(start, comma - start));
        start = comma + 1;
    }
}

std::int16_t HeldInField(std::int32_t value) {
    return static_cast<std::int16_t>(std::clamp<std::int32_t>(value, 0, 32767));
}

bool IsOne8Bit(std::int32_t value) { return static_cast<std::int8_t>(value) == 1; }

}  // namespace zorvi::launcher
