// Atomic replacement on Windows: a read-only list is not overwritten, and nothing is left behind.

#include <windows.h>

#include <gtest/gtest.h>

#include "platform/file_io.h"
#include "support/temp_folder.h"

namespace zorvi::test {
namespace {

TEST(FileIoWin32, AReadOnlyFileIsNotReplaced) {
    TempFolder folder;
    const std::string path = folder.File("list.zrv");
    WriteBytes(path, "old");
    ASSERT_TRUE(SetFileAttributesA(path.c_str(), FILE_ATTRIBUTE_READONLY));
    platform::FileError error;
    EXPECT_FALSE(platform::ReplaceFileAtomically(path, "new", error));
    EXPECT_FALSE(error.text.empty());
    SetFileAttributesA(path.c_str(), FILE_ATTRIBUTE_NORMAL);
    EXPECT_EQ(ReadBytes(path), "old");
    EXPECT_EQ(std::distance(std::filesystem::directory_iterator(folder.Path()),
                            std::filesystem::directory_iterator()),
              1);
}

TEST(FileIoWin32, ReplacesAnExistingFileAndStampsTheNewOne) {
    TempFolder folder;
    const std::string path = folder.File("list.zrv");
    WriteBytes(path, "old");
    const platform::FileStamp before = platform::StampFile(path);
    platform::FileError error;
    ASSERT_TRUE(platform::ReplaceFileAtomically(path, "newer", error)) << error.text;
    EXPECT_EQ(ReadBytes(path), "newer");
    EXPECT_FALSE(platform::StampFile(path) == before);
    EXPECT_FALSE(platform::StampFile(folder.Path().string()).exists) << "a folder is no file";
}

}  // namespace
}  // namespace zorvi::test
