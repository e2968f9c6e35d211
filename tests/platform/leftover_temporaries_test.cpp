// A save killed halfway leaves its temporary file beside the list. The next save of that list
// removes such files once they are old, and nothing else: not a fresh one (a save at work), not a
// file of another list, not a look-alike name, not a folder.

#include <gtest/gtest.h>

#include <chrono>
#include <filesystem>
#include <set>

#include "platform/file_io.h"
#include "support/temp_folder.h"

namespace zorvi::test::test_leftover_temporaries {
namespace {

namespace fs = std::filesystem;

std::set<std::string> NamesIn(const fs::path& folder) {
    std::set<std::string> names;
    for (const auto& entry : fs::directory_iterator(folder))
        names.insert(entry.path().filename().string());
    return names;
}

TEST(LeftoverTemporaries, TheNextSaveRemovesOldOnesOfThisListOnly) {
    TempFolder folder;
    const std::string list = folder.File("list.zrv");
    WriteBytes(list, "[config]\n");
    const struct {
        const char* name;
        bool old;
        bool removed;
    } planted[] = {
        {".list.zrv.a1B2c3", true, true},  // left by a killed save
        {".list.zrv.ZZZ999", true, true},
        {".list.zrv.q7W8e9", false, false},  // a save still at work
        {".list.zrv.abc", true, false},      // look-alikes
        {".list.zrv.abcdefg", true, false},
        {".list.zrv.ab-d_f", true, false},
        {"list.zrv.a1B2c3", true, false},
        {"..list.zrv.a1B2c3", true, false},
        {".list.zrv.a1B2c3.bak", true, false},
        {".other.zrv.a1B2c3", true, false},  // another list's
        {".list.zr.a1B2c3", true, false},
    };
    const auto anHourAgo = fs::file_time_type::clock::now() - std::chrono::hours(1);
    std::set<std::string> expected = {"list.zrv", ".list.zrv.f0lder"};
    for (const auto& p : planted) {
        WriteBytes(folder.File(p.name), "x");
        if (p.old) fs::last_write_time(folder.File(p.name), anHourAgo);
        if (!p.removed) expected.insert(p.name);
    }
    fs::create_directory(folder.File(".list.zrv.f0lder"));
    std::error_code notEverywhere;  // Wine cannot set a folder's time
    fs::last_write_time(folder.File(".list.zrv.f0lder"), anHourAgo, notEverywhere);

    platform::FileError error;
    ASSERT_TRUE(platform::ReplaceFileAtomically(list, "[config]\norder=A\n", error)) << error.text;
    EXPECT_EQ(NamesIn(folder.Path()), expected);
    EXPECT_EQ(ReadBytes(list), "[config]\norder=A\n");
}

}  // namespace
}  // namespace zorvi::test::test_leftover_temporaries
