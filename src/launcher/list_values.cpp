/*
 * Fits a launch list's numbers to the ranges the launcher uses, by functions that share no state.
 */
#include "launcher/list_values.h"

#include <algorithm>

#include "list_format/list_keys.h"

namespace zorvi::launcher {

std::int16_t ClampedToNonNegative16Bits(std::int32_t value) {
    return static_cast<std::int16_t>(std::clamp<std::int32_t>(value, 0, 32767));
}

std::int32_t PauseMilliseconds(std::int32_t value) {
    return std::clamp<std::int32_t>(value, 0, list_format::kLongestPauseMs);
}

std::int32_t WaitTimeoutMilliseconds(std::int32_t value) {
    if (value <= 0) return list_format::kDefaultWaitTimeoutMs;
    return std::min(value, list_format::kLongestPauseMs);
}

// The cast keeps the low eight bits, so 257 counts as on and 256 does not.
bool LowByteIsOne(std::int32_t value) { return static_cast<std::int8_t>(value) == 1; }

}  // namespace zorvi::launcher
