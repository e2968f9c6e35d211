// The run's log file on Windows: only a file on a disk is taken, never a pipe or a device.

#include <gtest/gtest.h>
#include <windows.h>

#include "platform/run_log.h"
#include "platform/unique_handle_win32.h"
#include "support/temp_folder.h"

namespace zorvi::test::test_run_log_win32 {
namespace {

TEST(RunLogWin32, WhatIsNoFileOnADiskIsRefused) {
    const char* pipeName = R"(\\.\pipe\zorvi-run-log-test)";
    // The server end stays open for the whole test, so the name exists while it is tried.
    // Otherwise the refusal could come merely from a name that is not found. Inbound means that a
    // client writes, which is what a log would do.
    const platform::UniqueHandle pipe(
        CreateNamedPipeA(pipeName, PIPE_ACCESS_INBOUND, PIPE_TYPE_BYTE, 1, 4096, 4096, 0, nullptr));
    ASSERT_TRUE(pipe.Valid());
    for (const std::string path : {"NUL", "CON", pipeName}) {
        std::string error;
        EXPECT_EQ(platform::OpenRunLogFile(path, error), nullptr) << path;
        EXPECT_FALSE(error.empty()) << path;
    }
    // Only NUL is held to a particular reason; for the other names any error text will do.
    std::string error;
    EXPECT_EQ(platform::OpenRunLogFile("NUL", error), nullptr);
    EXPECT_NE(error.find("not a regular file"), std::string::npos) << error;
}

TEST(RunLogWin32, AFileIsAppendedTo) {
    TempFolder folder;
    const std::string path = folder.File("run.log");
    WriteBytes(path, "before\r\n");
    std::string error;
    std::unique_ptr<platform::RunLog> log = platform::OpenRunLogFile(path, error);
    ASSERT_NE(log, nullptr) << error;
    log->Write("a step", false);
    log.reset();
    const std::string text = ReadBytes(path);
    // Found at 0 only when the earlier line still begins the file, so an open that empties it
    // fails here.
    EXPECT_EQ(text.rfind("before\r\n", 0), 0u);
    EXPECT_NE(text.find("]: a step\r\n"), std::string::npos) << text;
}

}  // namespace
}  // namespace zorvi::test::test_run_log_win32
