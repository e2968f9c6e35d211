#pragma once
// How the launcher reads the values of a launch list into its own fields.

#include <cstdint>

namespace zorvi::launcher {

// Megabytes live in a signed 16-bit field. A value outside 0..32767 is held at the nearer end
// instead of wrapping, which would turn a large value into a negative or a small one.
std::int16_t ClampedToNonNegative16Bits(std::int32_t value);

// A pause as the run waits it: below 0 is 0, above a day (list_format::kLongestPauseMs) is a day.
// Pauses after login are often minutes, so they are not held to the 16 bits of the megabyte field.
std::int32_t PauseMilliseconds(std::int32_t value);

// A wait's longest time: 0 or less is list_format::kDefaultWaitTimeoutMs (a wait without an end
// would hang the run on a program that never shows a window), above a day is a day.
std::int32_t WaitTimeoutMilliseconds(std::int32_t value);

// `visible` and `disabled` are 8-bit fields that count only when they hold exactly 1: true when the
// value's low byte is 1.
bool LowByteIsOne(std::int32_t value);

}  // namespace zorvi::launcher
