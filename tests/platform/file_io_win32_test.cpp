// Atomic replacement on Windows: a read-only list is not overwritten, and nothing is left behind.

#include <windows.h>

#include <gtest/gtest.h>

#include "platform/file_io.h"
#include "support/temp_folder.h"

namespace zorvi::test::test_file_io_win32 {
namespace {

// Runs the platform's file functions against real files, devices and pipes. The first two tests
// write a list in a folder of their own, replace it and read it back. The last reads names that
// are no ordinary files on a second thread: a ReadAttempt carries the path in and the results out,
// and the test thread looks at them once that thread has ended.
TEST(FileIoWin32, AReadOnlyFileIsNotReplaced) {
    TempFolder folder;
    const std::string path = folder.File("list.zrv");
    WriteBytes(path, "old");
    ASSERT_TRUE(SetFileAttributesA(path.c_str(), FILE_ATTRIBUTE_READONLY));
    platform::FileError error;
    EXPECT_FALSE(platform::ReplaceFileAtomically(path, "new", error));
    EXPECT_FALSE(error.text.empty());
    // DeleteFile refuses a file with the read-only attribute, so it is cleared before the test
    // ends.
    SetFileAttributesA(path.c_str(), FILE_ATTRIBUTE_NORMAL);
    EXPECT_EQ(ReadBytes(path), "old");
    // One entry, the list itself: a temporary file left by the refused replacement would make it
    // 2.
    EXPECT_EQ(std::distance(std::filesystem::directory_iterator(folder.Path()),
                            std::filesystem::directory_iterator()),
              1);
}

TEST(FileIoWin32, ReplacesAnExistingFileAndStampsTheNewOne) {
    TempFolder folder;
    const std::string path = folder.File("list.zrv");
    WriteBytes(path, "old");
    // The new text has 5 bytes against 3, so the files differ in size even if both writes fall in
    // one clock tick.
    const platform::FileStamp before = platform::StampFile(path);
    platform::FileError error;
    ASSERT_TRUE(platform::ReplaceFileAtomically(path, "newer", error)) << error.text;
    EXPECT_EQ(ReadBytes(path), "newer");
    EXPECT_FALSE(platform::StampFile(path) == before);
    EXPECT_FALSE(platform::StampFile(folder.Path().string()).exists) << "a folder is no file";
}

struct ReadAttempt {
    std::string path;
    platform::FileContents contents;
    bool exists = false;
};

// Fills the caller's ReadAttempt without a lock, so the caller keeps it alive and untouched until
// the thread has ended.
DWORD WINAPI Read(void* attempt) {
    auto& a = *static_cast<ReadAttempt*>(attempt);
    a.contents = platform::ReadWholeFile(a.path);
    a.exists = platform::StampFile(a.path).exists;
    return 0;
}

TEST(FileIoWin32, DevicesAndNamedPipesReadAsMissingWithoutBeingWaitedFor) {
    const std::string pipe = "\\\\.\\pipe\\zorvi-test-" + std::to_string(GetCurrentProcessId());
    for (const std::string& path :
         {pipe, std::string("NUL"), std::string("nul.zrv"), std::string("CON")}) {
        SCOPED_TRACE(path);
        // A server that never writes: a client's read of it waits until the server goes away.
        HANDLE server = CreateNamedPipeA(pipe.c_str(), PIPE_ACCESS_DUPLEX,
                                         PIPE_TYPE_BYTE | PIPE_WAIT, 1, 4096, 4096, 0, nullptr);
        ASSERT_NE(server, INVALID_HANDLE_VALUE);
        ReadAttempt attempt{path, {}, false};
        HANDLE reader = CreateThread(nullptr, 0, Read, &attempt, 0, nullptr);
        ASSERT_NE(reader, nullptr);
        const bool waited = WaitForSingleObject(reader, 10000) == WAIT_TIMEOUT;
        CloseHandle(server);  // ends a read that waits
        // Needed after a timeout too: the thread writes to attempt, which lives in this round of
        // the loop. The pipe allows one instance, so the next round also needs this round's
        // handles closed.
        WaitForSingleObject(reader, INFINITE);
        CloseHandle(reader);
        EXPECT_FALSE(waited);
        EXPECT_FALSE(attempt.contents.readable);
        EXPECT_FALSE(attempt.exists);
    }
}

}  // namespace
}  // namespace zorvi::test::test_file_io_win32
