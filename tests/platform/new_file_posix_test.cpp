// Exclusive creation on POSIX systems: planted links are never followed, and only the owner may
// read what was written.

#include <gtest/gtest.h>

#include <sys/stat.h>
#include <unistd.h>

#include <filesystem>

#include "platform/file_io.h"
#include "support/temp_folder.h"

namespace zorvi::test::test_new_file_posix {
namespace {

using platform::NewFileResult;

TEST(NewFilePosix, APlantedLinkIsTakenAndNeverFollowed) {
    TempFolder folder;
    const std::string target = folder.File("target");
    WriteBytes(target, "keep me");
    const std::string missing = folder.File("would-be-created");
    // Following the first link would overwrite the target and following the dangling one would
    // create the missing file; the third leads to a folder.
    const struct {
        const char* name;
        std::string pointsTo;
    } cases[] = {{"to-file.zrv", target},
                 {"dangling.zrv", missing},
                 {"to-folder.zrv", folder.Path().string()}};
    for (const auto& c : cases) {
        const std::string link = folder.File(c.name);
        ASSERT_EQ(::symlink(c.pointsTo.c_str(), link.c_str()), 0);
        std::string error;
        EXPECT_EQ(platform::CreateNewFile(link, "planted", error), NewFileResult::Taken) << c.name;
        // Looks at the link itself, so one replaced by a regular file fails here.
        EXPECT_TRUE(std::filesystem::is_symlink(link)) << c.name;
    }
    EXPECT_EQ(ReadBytes(target), "keep me");
    EXPECT_FALSE(std::filesystem::exists(missing));
}

TEST(NewFilePosix, OnlyTheOwnerMayReadOrWriteIt) {
    TempFolder folder;
    const std::string path = folder.File("ZorviTemporary0.zrv");
    // Under a mask of 077 a file asked for as 0666 would show 0600 as well; with none, the mode
    // below is the creation's own. The mask is process-wide, so it goes back before an ASSERT can
    // leave the test.
    const mode_t oldMask = ::umask(0);
    std::string error;
    const NewFileResult result = platform::CreateNewFile(path, "x", error);
    ::umask(oldMask);
    ASSERT_EQ(result, NewFileResult::Created) << error;
    struct stat st {};
    ASSERT_EQ(::lstat(path.c_str(), &st), 0);
    EXPECT_TRUE(S_ISREG(st.st_mode));
    // 07777 takes in the set-id and sticky bits, which must be clear too.
    EXPECT_EQ(st.st_mode & 07777, 0600u);
}

}  // namespace
}  // namespace zorvi::test::test_new_file_posix
