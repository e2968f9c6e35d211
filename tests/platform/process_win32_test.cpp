// Starting programs on Windows: a command line longer than the system takes is refused as a
// failed start instead of being passed on (Wine would cut it and start the program anyway).

#include <windows.h>

#include <gtest/gtest.h>

#include "platform/command_line.h"
#include "platform/process.h"

namespace zorvi::test::test_process_win32 {
namespace {

std::string ThisProgram() {
    char path[MAX_PATH] = {};
    GetModuleFileNameA(nullptr, path, MAX_PATH);
    return path;
}

TEST(ProcessWin32, ACommandLineIsStartedUpToTheSystemsLimitAndRefusedBeyondIt) {
    // The test program itself, told to run no test, takes a line of any length and ends at once.
    const std::string program = ThisProgram();
    const std::string command = "--gtest_filter=-* ";
    const std::size_t fixed = platform::BuildCommandLine(program, command).size();
    const struct {
        std::size_t lineLength;  // without the terminating zero
        bool started;
    } cases[] = {{100, true}, {32766, true}, {32767, false}, {40000, false}};
    for (const auto& c : cases) {
        SCOPED_TRACE(c.lineLength);
        platform::ProcessStart start;
        start.program = program;
        start.params = command + std::string(c.lineLength - fixed, 'x');
        start.window = platform::WindowState::Hidden;
        ASSERT_EQ(platform::BuildCommandLine(start.program, start.params).size(), c.lineLength);
        const platform::StartResult result = platform::StartProcess(start);
        EXPECT_EQ(result.Started(), c.started);
        if (c.started) {
            EXPECT_NE(result.processId, 0);
        } else {
            EXPECT_EQ(result.failure, platform::StartFailure::CommandLineTooLong);
        }
    }
}

}  // namespace
}  // namespace zorvi::test::test_process_win32
