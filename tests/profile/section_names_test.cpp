// The one rule for "the same section" that the launcher's check, the editor and the import share,
// held to the file store's own reading: two names are the same section exactly when a key written
// under one is found under the other.

#include <gtest/gtest.h>

#include <string>

#include "profile/profile_document.h"
#include "profile/section_names.h"

namespace zorvi::test_section_names {
namespace {

TEST(SectionNames, SameNameExactlyWhenTheFileFindsOneUnderTheOther) {
    const struct {
        const char* a;
        const char* b;
        bool same;
    } cases[] = {
        {"Mail", "Mail", true},
        {"Mail", "mAIL", true},
        {"Mail", "  Mail\t", true},  // blanks around a name do not count
        {" \x1a"
         "Mail\v",
         "MAIL", true},  // nor the old end-of-file mark
        {"Mail Box", "mail box", true},
        {"Mail Box", "MailBox", false},  // blanks within it do
        {"Mail Box", "Mail  Box", false},
        {"Mail", "Mails", false},
        {"[", "{", false},  // only A to Z fold, not the bytes 32 places apart
        {"@", "`", false},
        {"\xC9t\xE9", "\xE9T\xE9", false},  // nor letters beyond ASCII
        {"\xC9t\xE9", "\xC9T\xE9", true},
    };
    for (const auto& c : cases) {
        const std::string pair = std::string("[") + c.a + "] / [" + c.b + "]";
        EXPECT_EQ(SameSectionName(c.a, c.b), c.same) << pair;
        EXPECT_EQ(SameSectionName(c.b, c.a), c.same) << pair;
        EXPECT_EQ(SectionKey(c.a) == SectionKey(c.b), c.same) << pair;

        ProfileDocument file;
        file.Parse(std::string("[") + c.a + "]\nprogram=a\n");
        EXPECT_EQ(file.Find(c.b, "program").has_value(), c.same) << pair << " in the file";
    }
}

}  // namespace
}  // namespace zorvi::test_section_names
