#pragma once
// How the launcher reads the values of a launch list into its own fields.

#include <cstdint>

namespace zorvi::launcher {

// Pauses and megabytes live in signed 16-bit fields. A value outside 0..32767 is held at the
// nearer end instead of wrapping, which would turn a large pause into a negative one (some 49 days
// in a 32-bit sleep) and a large one into a small one.
std::int16_t ClampedToNonNegative16Bits(std::int32_t value);

// `visible` and `disabled` are 8-bit fields that count only when they hold exactly 1: true when the
// value's low byte is 1.
bool LowByteIsOne(std::int32_t value);

}  // namespace zorvi::launcher
