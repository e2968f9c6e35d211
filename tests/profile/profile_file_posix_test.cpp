// The store on POSIX systems: a list that is, or becomes, a fifo reads as missing at once.

#include <gtest/gtest.h>

#include <sys/stat.h>
#include <sys/wait.h>
#include <unistd.h>

#include <filesystem>

#include "profile/profile_file.h"
#include "support/temp_folder.h"

namespace zorvi::test::test_profile_file_posix {
namespace {

TEST(ProfileFilePosix, AListReplacedByAFifoDuringTheRunReadsAsMissingWithoutWaiting) {
    TempFolder folder;
    const std::string path = folder.File("list.zrv");
    WriteBytes(path, "[config]\norder=A\n");
    const pid_t child = ::fork();
    if (child == 0) {
        ::alarm(10);  // a read that waits for a writer ends here and fails the test
        ProfileFile file(path);
        if (file.ReadString("config", "order") != "A") ::_exit(1);
        std::filesystem::remove(path);
        if (::mkfifo(path.c_str(), 0600) != 0) ::_exit(2);
        if (file.ReadString("config", "order", "missing") != "missing") ::_exit(3);
        ProfileFile fresh(path);
        ::_exit(fresh.ReadString("config", "order", "missing") == "missing" ? 0 : 4);
    }
    int status = 0;
    ::waitpid(child, &status, 0);
    ASSERT_TRUE(WIFEXITED(status)) << "the read waited";
    EXPECT_EQ(WEXITSTATUS(status), 0);
}

}  // namespace
}  // namespace zorvi::test::test_profile_file_posix
