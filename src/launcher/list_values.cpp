#include "launcher/list_values.h"

#include <algorithm>

namespace zorvi::launcher {

std::int16_t HeldInField(std::int32_t value) {
    return static_cast<std::int16_t>(std::clamp<std::int32_t>(value, 0, 32767));
}

bool IsOne8Bit(std::int32_t value) { return static_cast<std::int8_t>(value) == 1; }

}  // namespace zorvi::launcher
