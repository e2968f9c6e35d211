// Where a list named on a command line is, for the launcher and the editor alike.

#include <gtest/gtest.h>

#include <optional>
#include <string>

#include "list_format/list_path.h"

namespace zorvi::list_format::test_list_path {
namespace {

// Only the given separator decides whether a name is bare: "lists/l.zrv" is joined to the folder
// under '\\' but kept under '/'. The join adds a separator without looking at the folder's end,
// hence "//l.zrv" for the folder "/". An empty name gives the folder and a separator, and quotes
// and blanks are kept.
TEST(ListPathFor, ABareFileNameJoinsTheWorkingFolderAnyOtherNameStaysAsItIs) {
    const struct {
        const char* name;
        const char* folder;
        char separator;
        const char* path;
        bool folderAsked;
    } cases[] = {
        {"l.zrv", "C:\\Lists", '\\', "C:\\Lists\\l.zrv", true},
        {"l.zrv", "C:\\", '\\', "C:\\\\l.zrv", true},
        {"C:l.zrv", "C:\\Lists", '\\', "C:\\Lists\\C:l.zrv", true},
        {"lists/l.zrv", "C:\\Lists", '\\', "C:\\Lists\\lists/l.zrv", true},
        {"", "C:\\Lists", '\\', "C:\\Lists\\", true},
        {"sub\\l.zrv", "C:\\Lists", '\\', "sub\\l.zrv", false},
        {"\"C:\\my l.zrv\" ", "C:\\", '\\', "\"C:\\my l.zrv\" ", false},
        {"l.zrv", "/home/u", '/', "/home/u/l.zrv", true},
        {"l.zrv", "/", '/', "//l.zrv", true},
        {"C:\\l.zrv", "/home/u", '/', "/home/u/C:\\l.zrv", true},
        {"lists/l.zrv", "/home/u", '/', "lists/l.zrv", false},
    };
    for (const auto& c : cases) {
        bool asked = false;
        // The folder comes through a callback, so the test can see that it is looked up only for a
        // bare name.
        const std::optional<std::string> path = ListPathFor(c.name, c.separator, [&] {
            asked = true;
            return std::optional<std::string>(c.folder);
        });
        EXPECT_EQ(path, std::optional<std::string>(c.path)) << c.name;
        EXPECT_EQ(asked, c.folderAsked) << c.name;
    }
}

// A missing folder matters only to a bare name; one with a separator still gets its path, since
// the folder is never needed.
TEST(ListPathFor, ABareFileNameWithoutAWorkingFolderHasNoPath) {
    const auto noFolder = [] { return std::optional<std::string>(); };
    EXPECT_EQ(ListPathFor("l.zrv", '/', noFolder), std::nullopt);
    EXPECT_EQ(ListPathFor("lists/l.zrv", '/', noFolder), std::optional<std::string>("lists/l.zrv"));
}

}  // namespace
}  // namespace zorvi::list_format::test_list_path
