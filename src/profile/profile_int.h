#pragma once
#include <cstdint>
#include <optional>
#include <string_view>

namespace zorvi {

// Reads a profile value as an integer the way GetPrivateProfileIntA does: only the first 29
// characters count; leading blanks, at most one sign, then a base prefix ("0x", "0o" or "0b",
// lower case) or decimal, digits up to the first character that is not one, the sum wrapping at
// 32 bits. Text without digits gives 0. An empty value gives nothing, which the caller turns into
// its default.
std::optional<std::int32_t> ParseProfileInt(std::string_view value);

}  // namespace zorvi
