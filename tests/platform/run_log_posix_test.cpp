// The run's log file on POSIX systems: opening it never waits, takes only regular files, and does
// not follow another user's link in a folder that everyone may write to.

#include <gtest/gtest.h>

#include <sys/stat.h>
#include <unistd.h>

#include <filesystem>

#include "platform/run_log.h"
#include "support/temp_folder.h"

namespace zorvi::test::test_run_log_posix {
namespace {

// Only a number that is not root's is needed here, since lchown takes plain ids and needs no
// account behind them.
constexpr uid_t kOtherUser = 65534;  // nobody

// Clears the text first, so whatever error holds afterwards was put there by this very call and
// not by an earlier one.
std::unique_ptr<platform::RunLog> Open(const std::string& path, std::string& error) {
    error.clear();
    return platform::OpenRunLogFile(path, error);
}

TEST(RunLogPosix, WhatIsNoRegularFileIsRefusedWithoutWaiting) {
    TempFolder folder;
    const std::string fifo = folder.File("no-reader.fifo");
    // Nobody has the fifo open for reading, so a plain blocking open for writing would wait here
    // for ever. If that came back, this test would hang instead of failing an expectation.
    ASSERT_EQ(::mkfifo(fifo.c_str(), 0600), 0);
    const struct {
        std::string path;
        const char* reason;
    } cases[] = {{fifo, "not a regular file"},
                 {"/dev/null", "not a regular file"},
                 {folder.Path().string(), ""},
                 {folder.Path().string() + "/", ""}};
    for (const auto& c : cases) {
        std::string error;
        EXPECT_EQ(Open(c.path, error), nullptr) << c.path;
        EXPECT_FALSE(error.empty()) << c.path;
        // An empty reason is found at position 0 of any text, so for the two folder paths this
        // passes by itself and the check above, that some error is told, is the one that counts.
        EXPECT_NE(error.find(c.reason), std::string::npos) << c.path << ": " << error;
    }
}

TEST(RunLogPosix, ARegularFileIsAppendedToAndANewOneIsTheOwnersOnly) {
    TempFolder folder;
    const std::string existing = folder.File("existing.log");
    WriteBytes(existing, "before\n");
    const std::string fresh = folder.File("fresh.log");
    for (const std::string& path : {existing, fresh}) {
        std::string error;
        std::unique_ptr<platform::RunLog> log = Open(path, error);
        ASSERT_NE(log, nullptr) << path << ": " << error;
        log->Write("a step", false);
        // The log is destroyed before the file is read back, so the check below does not depend on
        // when written text reaches the file.
        log.reset();
        EXPECT_NE(ReadBytes(path).find("]: a step\n"), std::string::npos) << path;
    }
    // With a start of 0, rfind looks only at the beginning, so this holds only if the old text is
    // still the first thing in the file. A truncating open would fail here.
    EXPECT_EQ(ReadBytes(existing).rfind("before\n", 0), 0u);
    struct stat info {};
    ASSERT_EQ(::stat(fresh.c_str(), &info), 0);
    // The mask drops the file type bits. A umask can only take permissions away: a file created
    // with 0666 under a umask of 022 would show 0644 here.
    EXPECT_EQ(info.st_mode & 0777, 0600u);
}

// As the kernel's protected_symlinks has it: in a sticky folder that everyone may write to, a link
// is followed only when it is the user's own or the folder owner's; elsewhere any link is.
TEST(RunLogPosix, AnotherUsersLinkInASharedStickyFolderIsNotFollowed) {
    if (::geteuid() != 0) GTEST_SKIP() << "giving a link to another user needs root";
    TempFolder folder;
    const std::string target = folder.File("owners-own.log");
    WriteBytes(target, "mine\n");
    const std::string missing = folder.File("would-be-created.log");
    const struct {
        const char* name;
        mode_t folderMode;
        uid_t linkOwner;
        std::string pointsTo;
        bool followed;
    } cases[] = {
        {"sticky-foreign", 01777, kOtherUser, target, false},
        {"sticky-foreign-dangling", 01777, kOtherUser, missing, false},
        {"sticky-own", 01777, ::geteuid(), target, true},
        {"not-sticky-foreign", 0777, kOtherUser, target, true},
        {"sticky-not-shared-foreign", 01755, kOtherUser, target, true},
    };
    for (const auto& c : cases) {
        const std::filesystem::path shared = folder.Path() / c.name;
        std::filesystem::create_directory(shared);
        // The mode is set by a call of its own because the umask applies to a newly created folder
        // and could take away the write bits that the cases depend on.
        ASSERT_EQ(::chmod(shared.c_str(), c.folderMode), 0);
        const std::string link = (shared / "run.log").string();
        ASSERT_EQ(::symlink(c.pointsTo.c_str(), link.c_str()), 0);
        // lchown changes the link itself. chown would follow it, giving the target away instead
        // and failing for the link that dangles.
        ASSERT_EQ(::lchown(link.c_str(), c.linkOwner, c.linkOwner), 0);
        // The cases share one target, and each followed link makes it longer, so the size is taken
        // afresh for each case.
        const std::size_t sizeBefore = ReadBytes(target).size();
        std::string error;
        std::unique_ptr<platform::RunLog> log = Open(link, error);
        EXPECT_EQ(log != nullptr, c.followed) << c.name << ": " << error;
        if (log) log->Write(c.name, false);
        log.reset();
        if (c.followed) {
            EXPECT_GT(ReadBytes(target).size(), sizeBefore) << c.name;
        } else {
            EXPECT_NE(error.find("another user's link"), std::string::npos) << c.name << error;
            EXPECT_EQ(ReadBytes(target).size(), sizeBefore) << c.name;
        }
    }
    // Opening for creation through the dangling link would have made this file, even if an error
    // had been told afterwards.
    EXPECT_FALSE(std::filesystem::exists(missing));
}

}  // namespace
}  // namespace zorvi::test::test_run_log_posix
