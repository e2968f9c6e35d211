#include "editor/number_text.h"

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

std::optional<std::int32_t> ParseWholeNumber(std::string_view text, std::string_view separator,
                                             std::int32_t min, std::int32_t max) {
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
    std::int64_t value = 0;
    for (; pos < plain.size(); ++pos) {
        const char c = plain[pos];
        if (c < '0' || c > '9') return std::nullopt;
        value = value * 10 + (c - '0');
        // Past every 32-bit range already: stop before the sum can overflow.
        if (value > 0xFFFFFFFFLL) return std::nullopt;
    }
    if (negative) value = -value;
    if (value < min || value > max) return std::nullopt;
    return static_cast<std::int32_t>(value);
}

}  // namespace zorvi::editor
