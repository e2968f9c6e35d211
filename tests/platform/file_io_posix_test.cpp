// Atomic replacement on POSIX systems: what a save keeps of the file it replaces, and that a
// write that runs out of room leaves the old file whole.

#include <gtest/gtest.h>

#include <fcntl.h>
#include <signal.h>
#include <sys/resource.h>
#include <sys/stat.h>
#include <sys/wait.h>
#include <unistd.h>

#include <functional>
#include <vector>

#include "platform/file_io.h"
#include "support/temp_folder.h"

namespace zorvi::test::test_file_io_posix {
namespace {

// Saves through ReplaceFileAtomically in a fresh temporary folder per test, then checks the bytes,
// modes and directory entries left on disk. Work that may hang, be killed by a signal or need
// another account runs in a forked child, and waitpid brings its exit status back as the result.
// MakeOld backdates files, because a save removes leftover temporaries only once they have aged.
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
    // 0640 is not what the common umask of 022 would give a new file (0644), so the mode must have
    // come from the old file.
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
    // lstat looks at the link itself, where stat would follow it; a save that renamed its new file
    // over the link would show a regular file here.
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
    // By default SIGXFSZ ends the process; ignored, it lets write() return an error that the save
    // can report.
    const auto previousHandler = ::signal(SIGXFSZ, SIG_IGN);
    struct rlimit small = saved;
    // Only the soft limit is lowered. The hard limit stays as it was, so an ordinary user can
    // raise the soft one again afterwards.
    small.rlim_cur = 4096;
    ASSERT_EQ(::setrlimit(RLIMIT_FSIZE, &small), 0);
    platform::FileError error;
    // 100000 bytes against a limit of 4096, so the write fails partway. The limit and the handler
    // are process-wide and are put back before the results are checked.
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
    // The umask belongs to the whole process, so it is set for this one call and restored before
    // an assertion can leave the test. A new file asked for with 0666 gets 0666 & ~022 = 0644.
    const mode_t previous = ::umask(022);
    platform::FileError error;
    const bool replaced = platform::ReplaceFileAtomically(path, "x", error);
    ::umask(previous);
    ASSERT_TRUE(replaced) << error.text;
    EXPECT_EQ(ModeOf(path), 0644u);
}

// Runs check in a child that the alarm ends if it waits, and gives its exit code, or -1 when
// it had to be ended: a read that waits forever fails the test instead of hanging it.
int ExitCodeOfChildThatMustNotWait(const std::function<int()>& check) {
    const pid_t child = ::fork();
    // The child leaves by _exit, so it neither flushes output buffers copied from the parent nor
    // runs the parent's exit handlers. If check outlasts the ten seconds, SIGALRM ends the child
    // and WIFEXITED is false below.
    if (child == 0) {
        ::alarm(10);
        ::_exit(check());
    }
    int status = 0;
    ::waitpid(child, &status, 0);
    return WIFEXITED(status) ? WEXITSTATUS(status) : -1;
}

TEST(FileIoPosix, AnythingButARegularFileReadsAsMissingWithoutBeingWaitedFor) {
    TempFolder folder;
    const std::string fifo = folder.File("fifo.zrv");
    ASSERT_EQ(::mkfifo(fifo.c_str(), 0600), 0);
    const std::string linkToFifo = folder.File("link.zrv");
    ASSERT_EQ(::symlink(fifo.c_str(), linkToFifo.c_str()), 0);
    // Each would trouble a plain open and read in its own way: a FIFO without a writer blocks,
    // /dev/zero never ends, and a terminal waits for input.
    for (const std::string& path :
         {fifo, linkToFifo, std::string("/dev/zero"), std::string("/dev/null"),
          std::string("/dev/tty"), folder.Path().string()}) {
        SCOPED_TRACE(path);
        // The lambda's bool becomes the exit code: 0 when the path is unreadable, empty and
        // without a stamp, 1 when one of these does not hold, and -1 when the child had to be
        // ended.
        EXPECT_EQ(ExitCodeOfChildThatMustNotWait([&] {
                      const platform::FileContents contents = platform::ReadWholeFile(path);
                      return contents.readable || !contents.bytes.empty() ||
                             platform::StampFile(path).exists;
                  }),
                  0);
    }
}

void MakeOld(const std::string& path) {
    // Sets access and modification time an hour back. AT_SYMLINK_NOFOLLOW at the call makes a link
    // itself old rather than its target.
    const struct timespec anHourAgo[2] = {{::time(nullptr) - 3600, 0}, {::time(nullptr) - 3600, 0}};
    ::utimensat(AT_FDCWD, path.c_str(), anHourAgo, AT_SYMLINK_NOFOLLOW);
}

TEST(FileIoPosix, ASaveKilledHalfwayLeavesATemporaryThatALaterSaveRemovesOnceItIsOld) {
    TempFolder folder;
    const std::string list = folder.File("list.zrv");
    WriteBytes(list, "old");
    // Past the file-size limit the system ends the process with SIGXFSZ, in the middle of its
    // write.
    const pid_t child = ::fork();
    if (child == 0) {
        ::signal(SIGXFSZ, SIG_DFL);
        struct rlimit small {
            4096, 4096
        };
        ::setrlimit(RLIMIT_FSIZE, &small);
        platform::FileError error;
        platform::ReplaceFileAtomically(list, std::string(100000, 'x'), error);
        ::_exit(0);
    }
    int status = 0;
    ::waitpid(child, &status, 0);
    // Death by the signal proves that the save had no chance to clean up; had it returned, the
    // child would have exited with 0.
    ASSERT_TRUE(WIFSIGNALED(status) && WTERMSIG(status) == SIGXFSZ);
    std::vector<std::string> left;
    for (const auto& entry : std::filesystem::directory_iterator(folder.Path())) {
        if (entry.path().filename() != "list.zrv") left.push_back(entry.path().string());
    }
    ASSERT_EQ(left.size(), 1u);
    // rfind with position 0 matches only at the start, so this asks whether the name begins with
    // ".list.zrv.", the pattern by which later saves find their leftovers.
    EXPECT_EQ(std::filesystem::path(left[0]).filename().string().rfind(".list.zrv.", 0), 0u)
        << left[0];

    platform::FileError error;
    ASSERT_TRUE(platform::ReplaceFileAtomically(list, "new", error)) << error.text;
    EXPECT_TRUE(std::filesystem::exists(left[0])) << "a fresh one may belong to a save at work";
    MakeOld(left[0]);
    ASSERT_TRUE(platform::ReplaceFileAtomically(list, "newer", error)) << error.text;
    EXPECT_FALSE(std::filesystem::exists(left[0]));
    EXPECT_EQ(ReadBytes(list), "newer");
}

TEST(FileIoPosix, OldTemporaryNamesThatAreLinksOrNotTheUsersOwnAreLeftAlone) {
    TempFolder folder;
    const std::string list = folder.File("list.zrv");
    WriteBytes(list, "old");
    const std::string elsewhere = folder.File("elsewhere");
    WriteBytes(elsewhere, "keep");
    MakeOld(elsewhere);
    // The link, the hard link and the foreign file all bear names of the temporary's pattern and
    // are made old below, so neither name nor age can be what spares them.
    const std::string link = folder.File(".list.zrv.l1nk00");
    ASSERT_EQ(::symlink(elsewhere.c_str(), link.c_str()), 0);
    const std::string hardLink = folder.File(".list.zrv.h4rd00");
    ASSERT_EQ(::link(elsewhere.c_str(), hardLink.c_str()), 0);
    // Only an administrator can give a file to someone else.
    const bool administrator = ::geteuid() == 0;
    const std::string foreign = folder.File(".list.zrv.n0b0dy");
    if (administrator) {
        WriteBytes(foreign, "theirs");
        // A group of -1 leaves the group unchanged; only the owner becomes 65534.
        ASSERT_EQ(::chown(foreign.c_str(), 65534, static_cast<gid_t>(-1)), 0);
    }
    // Without administrator rights foreign was never created, and MakeOld ignores the failure on
    // the missing path.
    for (const std::string& path : {link, hardLink, foreign}) MakeOld(path);

    platform::FileError error;
    ASSERT_TRUE(platform::ReplaceFileAtomically(list, "new", error)) << error.text;
    EXPECT_TRUE(std::filesystem::is_symlink(link));
    EXPECT_EQ(ReadBytes(elsewhere), "keep");
    EXPECT_TRUE(std::filesystem::exists(hardLink)) << "a file with a second name is someone's file";
    if (administrator) {
        EXPECT_TRUE(std::filesystem::exists(foreign));
    }
}

// The kind a replacement reports when run by a user who is no administrator: an administrator may
// write into any folder, so the tests' administrator hands the save to the nobody account.
int KindOfReplacementByAnOrdinaryUser(const std::string& path) {
    const pid_t child = ::fork();
    if (child == 0) {
        // The group must go first: once the user id is dropped, the process may no longer change
        // its group. Exit code 100 marks a failed switch, so that it is not taken for a kind of
        // error.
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
    // Mode 0555 still lets the ordinary user list and enter the folder, so creating the temporary
    // is what fails.
    EXPECT_EQ(KindOfReplacementByAnOrdinaryUser(folder.File("list.zrv")),
              static_cast<int>(platform::FileErrorKind::AccessDenied));
    EXPECT_TRUE(std::filesystem::is_empty(folder.Path()));
}

TEST(FileIoPosix, AFileWithWritePermissionForOthersOnlyIsReadOnlyForTheUser) {
    // Open to everyone, so that the folder cannot be the cause of the refusal and only the file's
    // own mode is left.
    TempFolder folder;
    ::chmod(folder.Path().c_str(), 0777);
    const std::string path = folder.File("list.zrv");
    WriteBytes(path, "old");
    // The file has to belong to the account that saves. The system applies only the owner's bits
    // to an owner: of 0446 that is 4, read only, although others have 6, read and write.
    if (::geteuid() == 0) {
        ASSERT_EQ(::chown(path.c_str(), 65534, 65534), 0);
    }
    ::chmod(path.c_str(), 0446);
    EXPECT_EQ(KindOfReplacementByAnOrdinaryUser(path),
              static_cast<int>(platform::FileErrorKind::ReadOnly));
    EXPECT_EQ(ReadBytes(path), "old");
}

}  // namespace
}  // namespace zorvi::test::test_file_io_posix
