// Files that repeat one name many times: the first section or key of a name is the one read, and
// removing it uncovers the next, in small sections and in sections large enough to be indexed.

#include <gtest/gtest.h>

#include <string>

#include "profile/profile_document.h"

namespace zorvi::test::test_repeated_names {
namespace {

// The copy's number is appended straight after line, so Repeated("K=", 2) gives "K=0\nK=1\n" and
// the value found tells which copy a lookup reached. As line may hold line breaks, "[a]\nx="
// repeats whole sections.
std::string Repeated(std::string_view line, int copies) {
    std::string text;
    for (int i = 0; i < copies; ++i) text.append(line).append(std::to_string(i)).append("\n");
    return text;
}

std::string OtherKeys(int count) {
    std::string text;
    for (int i = 0; i < count; ++i) text += "other" + std::to_string(i) + "=v\n";
    return text;
}

TEST(RepeatedNames, EachRemovalOfARepeatedKeyUncoversTheNextCopy) {
    for (int others : {0, 100}) {  // 100 other keys make the section large enough to be indexed
        SCOPED_TRACE(others);
        ProfileDocument document;
        // The numbered copies are spelled K and the last one k, while lookups ask for k and
        // removals also for S, so the countdown works only if case is ignored.
        document.Parse("[s]\n" + OtherKeys(others) + Repeated("K=", 5) + "k=last\n");
        for (int i = 0; i < 5; ++i) {
            EXPECT_EQ(document.Find("s", "k"), std::to_string(i));
            EXPECT_TRUE(document.RemoveKey("S", "k"));
        }
        EXPECT_EQ(document.Find("s", "k"), "last");
        // Only k=last remains here, so Set has to replace it: a second copy would make the second
        // removal below succeed.
        document.Set("s", "k", "set");
        EXPECT_TRUE(document.RemoveKey("s", "k"));
        EXPECT_FALSE(document.RemoveKey("s", "k"));
        EXPECT_EQ(document.Find("s", "k"), std::nullopt);
        document.Set("s", "k", "new");
        EXPECT_EQ(document.Find("s", "k"), "new");
        EXPECT_EQ(document.Serialize(), "[s]\n" + OtherKeys(others) + "k=new\n");
    }
}

TEST(RepeatedNames, EachRemovalOfARepeatedSectionUncoversTheNextCopy) {
    ProfileDocument document;
    // Gives sections [a] with x=0 up to x=999, one key each.
    document.Parse(Repeated("[a]\nx=", 1000));
    for (int i = 0; i < 1000; ++i) {
        ASSERT_EQ(document.Find("A", "x"), std::to_string(i));
        ASSERT_TRUE(document.RemoveSection("a"));
    }
    EXPECT_FALSE(document.HasSection("a"));
    EXPECT_EQ(document.Serialize(), "");
    // Each round starts with no section a, so Set has to create it, and Find must not see anything
    // of the sections removed before.
    for (int round = 0; round < 3; ++round) {
        document.Set("a", "y", std::to_string(round));
        EXPECT_EQ(document.Find("a", "y"), std::to_string(round));
        EXPECT_TRUE(document.RemoveSection("a"));
        EXPECT_FALSE(document.HasSection("a"));
    }
    document.Set("a", "z", "kept");
    EXPECT_EQ(document.Serialize(), "[a]\nz=kept\n");
}

TEST(RepeatedNames, AWriteGoesIntoTheFirstOfManySameNamedSections) {
    ProfileDocument document;
    document.Parse(Repeated("[a]\nx=", 3) + "[b]\n" + Repeated("[A]\nx=", 2));
    document.Set("a", "x", "changed");
    document.Set("a", "new", "1");
    // The new key lands at the end of the first [a], not at the end of the file, and the copies
    // behind it keep their values, whichever case they are spelled in.
    EXPECT_EQ(document.Serialize(),
              "[a]\nx=changed\nnew=1\n[a]\nx=1\n[a]\nx=2\n[b]\n[A]\nx=0\n[A]\nx=1\n");
}

}  // namespace
}  // namespace zorvi::test::test_repeated_names
