// A value read as a number, and the empty value that stands for none.

#include <gtest/gtest.h>

#include <optional>

#include "profile/profile_int.h"

namespace zorvi::test_profile_int {
namespace {

TEST(ParseProfileInt, AnEmptyValueIsNoNumberAnyOtherTextIsOne) {
    const struct {
        const char* value;
        std::optional<std::int32_t> number;
    } cases[] = {
        {"", std::nullopt}, {"abc", 0},   {" ", 0},     {"12abc", 12},
        {"-7", -7},         {"0x1F", 31}, {"0b101", 5}, {"4294967297", 1},
    };
    for (const auto& c : cases) EXPECT_EQ(ParseProfileInt(c.value), c.number) << c.value;
}

}  // namespace
}  // namespace zorvi::test_profile_int
