// Names equal whatever the case of A to Z, and only of those.

#include <gtest/gtest.h>

#include "profile/ascii_case.h"

namespace zorvi::test_ascii_case {
namespace {

// The comparison and the lowered forms are held to the same answer for each pair, so the two
// functions cannot drift apart.
TEST(AsciiCase, OnlyTheLettersAToZFoldTogether) {
    // "@" and "`", "[" and "{", "^" and "~" lie 0x20 apart just as "A" and "a" do, as do \xC9 and
    // \xE9 above ASCII. A fold that changes that bit without checking for a letter fails here.
    const struct {
        const char* a;
        const char* b;
        bool equal;
    } cases[] = {
        {"Mail", "mail", true},
        {"MAIL", "mAiL", true},
        {"", "", true},
        {"Mail", "Mail ", false},
        {"Mail", "Mails", false},
        {"az", "AZ", true},
        {"@", "`", false},
        {"[", "{", false},
        {"^", "~", false},
        {"\xC9", "\xE9", false},
        {"\xC9t\xC9", "\xC9T\xC9", true},
    };
    for (const auto& c : cases) {
        EXPECT_EQ(EqualIgnoringAsciiCase(c.a, c.b), c.equal) << c.a << " / " << c.b;
        EXPECT_EQ(AsciiLowered(c.a) == AsciiLowered(c.b), c.equal) << c.a << " / " << c.b;
    }
}

}  // namespace
}  // namespace zorvi::test_ascii_case
