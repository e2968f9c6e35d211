// Messages whose parts a language file may put in any order.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "editor/message_text.h"

namespace zorvi::editor::test::test_message_text {
namespace {

// Numbers count from 1, so with two parts %0 and %3 stay as text. The part "50%2" contains a mark
// of its own, which must not be filled in again. "%%1" is no escape: the first % stays and %1 is
// replaced.
TEST(FilledIn, PutsEachPartWhereItsNumberStandsAndLeavesTheRest) {
    const std::vector<std::string> parts{"a.zrv", "50%2"};
    const struct {
        const char* text;
        const char* filled;
    } cases[] = {
        {"%1 then %2", "a.zrv then 50%2"},
        {"%2 before %1", "50%2 before a.zrv"},
        {"%1%1", "a.zrva.zrv"},
        {"no parts", "no parts"},
        {"100% sure, %3 and %0", "100% sure, %3 and %0"},
        {"ends in %", "ends in %"},
        {"%%1", "%a.zrv"},
    };
    for (const auto& c : cases) EXPECT_EQ(FilledIn(c.text, parts), c.filled) << c.text;
}

}  // namespace
}  // namespace zorvi::editor::test::test_message_text
