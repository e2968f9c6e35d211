// The `order` key split as the launcher and as the editor split it.

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "list_format/order_entries.h"

namespace zorvi::list_format::test_order_entries {
namespace {

// The launcher gets one entry more than there are commas, empty ones included: ",a,,,b," has five
// commas and gives six entries. The editor's list is the same one without the empty entries, here
// "a" and "b". Neither trims blanks nor folds case, and an empty order is one empty entry to the
// launcher but none to the editor.
TEST(OrderEntries, TheLauncherTakesEveryEntryAndTheEditorOnlyTheNamedOnes) {
    using Names = std::vector<std::string>;
    const struct {
        const char* order;
        Names launcher;
        Names editor;
    } cases[] = {
        {"a,b,c", {"a", "b", "c"}, {"a", "b", "c"}},
        {"a", {"a"}, {"a"}},
        {"", {""}, {}},
        {",", {"", ""}, {}},
        {",,", {"", "", ""}, {}},
        {"a,,b", {"a", "", "b"}, {"a", "b"}},
        {"a,b,", {"a", "b", ""}, {"a", "b"}},
        {",a,,,b,", {"", "a", "", "", "b", ""}, {"a", "b"}},
        {" a", {" a"}, {" a"}},
        {"a b , c", {"a b ", " c"}, {"a b ", " c"}},
        {" , ", {" ", " "}, {" ", " "}},  // a blank is a name
        {"A,a", {"A", "a"}, {"A", "a"}},
    };
    for (const auto& c : cases) {
        EXPECT_EQ(LauncherOrderEntries(c.order), c.launcher) << c.order;
        EXPECT_EQ(EditorOrderNames(c.order), c.editor) << c.order;
    }
}

}  // namespace
}  // namespace zorvi::list_format::test_order_entries
