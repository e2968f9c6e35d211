#include "editor/number_text.h"

#include <algorithm>
#include <cstdint>

namespace zorvi::editor {

std::string FormatGroupedNumber(std::int32_t value, std::string_view separator) {
    const bool negative = value < 0;
    // Widened first: the magnitude of INT32_MIN does not fit an int32.
    std::int64_t magnitude = negative ? -static_cast<std::int64_t>(value) : value;
    std::string digits = std::to_string(magnitude);
    std::string grouped;
    const std::size_t count = digits.size();
    for (std::size_t i = 0; i < count; ++i) {
        if (i > 0 && (count - i) % 3 == 0) grouped += separator;
        grouped += digits[i];
    }
    return negative ? "-" + grouped : grouped;
}

namespace {

// The number that text holds as ParseWholeNumber reads it, held to the 64-bit range beyond
// every 32-bit one, so that a long number stays a number.
std::optional<std::int64_t> ReadWholeNumber(std::string_view text, std::string_view separator) {
    std::string plain;
    plain.reserve(text.size());
    for (std::size_t i = 0; i < text.size();) {
        if (!separator.empty() && text.substr(i, separator.size()) == separator) {
            i += separator.size();
        } else {
            plain += text[i++];
        }
    }
    std::size_t pos = 0;
    while (pos < plain.size() && (plain[pos] == ' ' || plain[pos] == '\t')) ++pos;
    bool negative = false;
    if (pos < plain.size() && (plain[pos] == '+' || plain[pos] == '-'))
        negative = plain[pos++] == '-';
    if (pos == plain.size()) return std::nullopt;
    constexpr std::int64_t kBeyondAnyInt32 = 0x100000000LL;
    std::int64_t value = 0;
    for (; pos < plain.size(); ++pos) {
        const char c = plain[pos];
        if (c < '0' || c > '9') return std::nullopt;
        // Past every 32-bit range already: held there before the sum can overflow.
        value = std::min(value * 10 + (c - '0'), kBeyondAnyInt32);
    }
    return negative ? -value : value;
}

}  // namespace

std::optional<std::int32_t> ParseWholeNumber(std::string_view text, std::string_view separator,
                                             std::int32_t min, std::int32_t max) {
    const std::optional<std::int64_t> value = ReadWholeNumber(text, separator);
    if (!value || *value < min || *value > max) return std::nullopt;
    return static_cast<std::int32_t>(*value);
}

std::optional<std::int32_t> ParseHeldNumber(std::string_view text, std::string_view separator,
                                            std::int32_t min, std::int32_t max) {
    const std::optional<std::int64_t> value = ReadWholeNumber(text, separator);
    if (!value) return std::nullopt;
    return static_cast<std::int32_t>(std::clamp<std::int64_t>(*value, min, max));
}

}  // namespace zorvi::editor
