#pragma once
// The texts that an up-down control writes into its edit and reads back from it.

#include <cstdint>
#include <optional>
#include <string>
#include <string_view>

namespace zorvi::editor {

// value in decimal, the separator between groups of three digits from 1000 up: 32000 -> "32,000".
std::string FormatGroupedNumber(std::int32_t value, std::string_view separator);

// The whole number that text holds, as the up-down control reads its edit: separators anywhere are
// ignored, then leading blanks, one sign and at least one digit, and nothing after them. Any other
// text, or a number outside min..max, gives nothing.
std::optional<std::int32_t> ParseWholeNumber(std::string_view text, std::string_view separator,
                                             std::int32_t min, std::int32_t max);

// The same number held to min..max: a whole number of any length beyond them gives the nearer
// end; any other text gives nothing.
std::optional<std::int32_t> ParseHeldNumber(std::string_view text, std::string_view separator,
                                            std::int32_t min, std::int32_t max);

}  // namespace zorvi::editor
