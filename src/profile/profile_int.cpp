/*
 * Converts the text of a profile value to a 32-bit integer in one pass: blanks, sign, base prefix,
 * then digits until one does not fit the base.
 */
#include "profile/profile_int.h"

namespace zorvi {
namespace {

// The real call reads the value into a 30-character buffer before converting it.
constexpr std::size_t kIntBufferChars = 29;

// Letters give 10 to 35 whatever the base, so the caller must compare the result with its own
// base; 99 ends the number in any of them.
int DigitValue(char c) {
    if (c >= '0' && c <= '9') return c - '0';
    if (c >= 'a' && c <= 'z') return c - 'a' + 10;
    if (c >= 'A' && c <= 'Z') return c - 'A' + 10;
    return 99;
}

}  // namespace

std::optional<std::int32_t> ParseProfileInt(std::string_view value) {
    if (value.empty()) return std::nullopt;
    value = value.substr(0, kIntBufferChars);

    std::size_t i = 0;
    while (i < value.size() && static_cast<unsigned char>(value[i]) <= ' ') ++i;
    bool negative = false;
    if (i < value.size() && (value[i] == '+' || value[i] == '-')) {
        negative = value[i] == '-';
        ++i;
    }
    unsigned base = 10;
    // A lone "0" has no next character and stays decimal; "0x1F" skips two characters and gives 1
    // * 16 + 15 = 31.
    if (i + 1 < value.size() && value[i] == '0') {
        switch (value[i + 1]) {
            case 'x':
                base = 16;
                i += 2;
                break;
            case 'o':
                base = 8;
                i += 2;
                break;
            case 'b':
                base = 2;
                i += 2;
                break;
            default: break;
        }
    }
    std::uint32_t sum = 0;
    for (; i < value.size(); ++i) {
        const int digit = DigitValue(value[i]);
        if (digit >= static_cast<int>(base)) break;
        sum = sum * base + static_cast<std::uint32_t>(digit);
    }
    // Negating as unsigned wraps without overflow: "-1" gives 0xFFFFFFFF, which converts to -1.
    if (negative) sum = 0u - sum;
    return static_cast<std::int32_t>(sum);
}

}  // namespace zorvi
