// Atomic replacement on POSIX systems: what a save keeps of the file it replaces, and that a
// write that runs out of room leaves the old file whole.

#include <gtest/gtest.h>

#include <signal.h>
#include <sys/resource.h>
#include <sys/stat.h>
#include <sys/wait.h>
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
    platform::FileError error;
    ASSERT_TRUE(platform::ReplaceFileAtomically(path, "new", error)) << error.text;
    EXPECT_EQ(ReadBytes(path), "new");
    EXPECT_EQ(ModeOf(path), 0640u);
}

TEST(FileIoPosix, ASaveThroughASymbolicLinkReplacesTheTargetAndKeepsTheLink) {
    TempFolder folder;
    const std::string target = folder.File("real.zrv");
    const std::string link = folder.File("link.zrv");
    WriteBytes(target, "old");
    ASSERT_EQ(::symlink(target.c_str(), link.c_str()), 0);
    platform::FileError error;
    ASSERT_TRUE(platform::ReplaceFileAtomically(link, "new", error)) << error.text;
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
    platform::FileError error;
    const bool replaced = platform::ReplaceFileAtomically(path, std::string(100000, 'x'), error);
    ::setrlimit(RLIMIT_FSIZE, &saved);
    ::signal(SIGXFSZ, previousHandler);

    EXPECT_FALSE(replaced);
    EXPECT_NE(error.text.find("write"), std::string::npos) << error.text;
    EXPECT_EQ(error.kind, platform::FileErrorKind::DiskFull);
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
    platform::FileError error;
    const bool replaced = platform::ReplaceFileAtomically(path, "x", error);
    ::umask(previous);
    ASSERT_TRUE(replaced) << error.text;
    EXPECT_EQ(ModeOf(path), 0644u);
}

// The kind a replacement reports when run by a user who is no administrator: an administrator may
// write into any folder, so the tests' administrator hands the save to the nobody account.
int KindOfReplacementByAnOrdinaryUser(const std::string& path) {
    const pid_t child = ::fork();
    if (child == 0) {
        if (::geteuid() == 0 && (::setgid(65534) != 0 || ::setuid(65534) != 0)) ::_exit(100);
        platform::FileError error;
        platform::ReplaceFileAtomically(path, "new", error);
        ::_exit(static_cast<int>(error.kind));
    }
    int status = 0;
    ::waitpid(child, &status, 0);
    return WIFEXITED(status) ? WEXITSTATUS(status) : -1;
}

TEST(FileIoPosix, AFolderTheUserMayNotWriteToIsReportedAsAccessDenied) {
    TempFolder folder;
    ::chmod(folder.Path().c_str(), 0555);
    EXPECT_EQ(KindOfReplacementByAnOrdinaryUser(folder.File("list.zrv")),
              static_cast<int>(platform::FileErrorKind::AccessDenied));
    EXPECT_TRUE(std::filesystem::is_empty(folder.Path()));
}

TEST(FileIoPosix, AFileWithWritePermissionForOthersOnlyIsReadOnlyForTheUser) {
    TempFolder folder;
    ::chmod(folder.Path().c_str(), 0777);
    const std::string path = folder.File("list.zrv");
    WriteBytes(path, "old");
    if (::geteuid() == 0) {
        ASSERT_EQ(::chown(path.c_str(), 65534, 65534), 0);
    }
    ::chmod(path.c_str(), 0446);
    EXPECT_EQ(KindOfReplacementByAnOrdinaryUser(path), static_cast<int>(platform::FileErrorKind::ReadOnly));
    EXPECT_EQ(ReadBytes(path), "old");
}

}  // namespace
}  // namespace zorvi::test
