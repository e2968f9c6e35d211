// Atomic replacement on POSIX systems: what a save keeps of the file it replaces, and that a
// write that runs out of room leaves the old file whole.

#include <gtest/gtest.h>

#include <signal.h>
#include <sys/resource.h>
#include <sys/stat.h>
#include <unistd.h>

#include "platform/file_io.h"
#include "support/temp_folder.h"

namespace zorvi::test {
namespace {

mode_t ModeOf(const std::string& path) {
    struct stat st {};
    ::stat(path.c_str(), &st);
    return st.st_mode & 07777;
}

TEST(FileIoPosix, ReplacementKeepsTheFileMode) {
    TempFolder folder;
    const std::string path = folder.File("list.zrv");
    WriteBytes(path, "old");
    ::chmod(path.c_str(), 0640);
    std::string error;
    ASSERT_TRUE(platform::ReplaceFileAtomically(path, "new", error)) << error;
    EXPECT_EQ(ReadBytes(path), "new");
    EXPECT_EQ(ModeOf(path), 0640u);
}

TEST(FileIoPosix, ASaveThroughASymbolicLinkReplacesTheTargetAndKeepsTheLink) {
    TempFolder folder;
    const std::string target = folder.File("real.zrv");
    const std::string link = folder.File("link.zrv");
    WriteBytes(target, "old");
    ASSERT_EQ(::symlink(target.c_str(), link.c_str()), 0);
    std::string error;
    ASSERT_TRUE(platform::ReplaceFileAtomically(link, "new", error)) << error;
    struct stat st {};
    ASSERT_EQ(::lstat(link.c_str(), &st), 0);
    EXPECT_TRUE(S_ISLNK(st.st_mode));
    EXPECT_EQ(ReadBytes(target), "new");
}

TEST(FileIoPosix, AWriteThatRunsOutOfRoomLeavesTheOldFileWhole) {
    TempFolder folder;
    const std::string path = folder.File("list.zrv");
    const std::string old = "[config]\norder=A\n";
    WriteBytes(path, old);

    // A file-size limit makes write() fail as a full disk does.
    struct rlimit saved {};
    ::getrlimit(RLIMIT_FSIZE, &saved);
    const auto previousHandler = ::signal(SIGXFSZ, SIG_IGN);
    struct rlimit small = saved;
    small.rlim_cur = 4096;
    ASSERT_EQ(::setrlimit(RLIMIT_FSIZE, &small), 0);
    std::string error;
    const bool replaced = platform::ReplaceFileAtomically(path, std::string(100000, 'x'), error);
    ::setrlimit(RLIMIT_FSIZE, &saved);
    ::signal(SIGXFSZ, previousHandler);

    EXPECT_FALSE(replaced);
    EXPECT_NE(error.find("write"), std::string::npos) << error;
    EXPECT_EQ(ReadBytes(path), old);
    EXPECT_EQ(std::distance(std::filesystem::directory_iterator(folder.Path()),
                            std::filesystem::directory_iterator()),
              1)
        << "the temporary file is removed";
}

TEST(FileIoPosix, ANewFileGetsTheModeTheUmaskAllows) {
    TempFolder folder;
    const std::string path = folder.File("new.zrv");
    const mode_t previous = ::umask(022);
    std::string error;
    const bool replaced = platform::ReplaceFileAtomically(path, "x", error);
    ::umask(previous);
    ASSERT_TRUE(replaced) << error;
    EXPECT_EQ(ModeOf(path), 0644u);
}

}  // namespace
}  // namespace zorvi::test
