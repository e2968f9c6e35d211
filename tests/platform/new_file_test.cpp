// Exclusive creation: a new name gets the bytes; any name already held is left exactly as it is.

#include <gtest/gtest.h>

#include <filesystem>

#include "platform/file_io.h"
#include "support/temp_folder.h"

namespace zorvi::test::test_new_file {
namespace {

using platform::NewFileResult;

TEST(NewFile, ANewNameIsCreatedWithTheBytes) {
    TempFolder folder;
    const std::string path = folder.File("ZorviTemporary0.zrv");
    // No bytes must still make a file; a text-mode write on Windows would turn \r\n into \r\r\n;
    // 300,000 bytes show up a write that stops short.
    for (const std::string& bytes :
         {std::string(), std::string("[config]\r\ntemp=1\r\n"), std::string(300000, 'x')}) {
        // The rounds share one name, so the file of the round before has to go, or the creation
        // would find the name held. The first round removes nothing, which is no error.
        std::filesystem::remove(path);
        std::string error;
        ASSERT_EQ(platform::CreateNewFile(path, bytes, error), NewFileResult::Created) << error;
        EXPECT_EQ(ReadBytes(path), bytes);
    }
}

TEST(NewFile, ANameThatIsHeldIsTakenAndLeftAsItIs) {
    TempFolder folder;
    const std::string file = folder.File("file.zrv");
    WriteBytes(file, "someone else's");
    const std::string dir = folder.File("dir.zrv");
    std::filesystem::create_directory(dir);
    // A folder holds a name as much as a file does: both give Taken, not Failed.
    for (const std::string& path : {file, dir}) {
        std::string error;
        EXPECT_EQ(platform::CreateNewFile(path, "mine", error), NewFileResult::Taken) << path;
    }
    EXPECT_EQ(ReadBytes(file), "someone else's");
    EXPECT_TRUE(std::filesystem::is_directory(dir));
    EXPECT_TRUE(std::filesystem::is_empty(dir));
}

TEST(NewFile, AFolderThatDoesNotExistFailsWithTheCallAndPath) {
    TempFolder folder;
    const std::string path = folder.File("missing") + "/ZorviTemporary0.zrv";
    std::string error;
    // Nothing holds the name here, so the answer is Failed and not Taken; a creation that made the
    // parent folder itself would fail this too.
    EXPECT_EQ(platform::CreateNewFile(path, "x", error), NewFileResult::Failed);
    EXPECT_NE(error.find("ZorviTemporary0.zrv"), std::string::npos) << error;
}

}  // namespace
}  // namespace zorvi::test::test_new_file
