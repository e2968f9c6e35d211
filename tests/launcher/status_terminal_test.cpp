// The status line on a terminal: a name from a list must not command the terminal.

#include <fcntl.h>
#include <gtest/gtest.h>
#include <unistd.h>

#include <string>

#include "platform/status_terminal_posix.h"

namespace zorvi::platform::test_status_terminal {
namespace {

using namespace std::string_literals;

// Everything written to the read end of a pipe so far.
std::string Drain(int fd) {
    std::string all;
    char buffer[4096];
    for (;;) {
        const ssize_t got = read(fd, buffer, sizeof buffer);
        if (got <= 0) return all;
        all.append(buffer, static_cast<std::size_t>(got));
    }
}

TEST(TerminalStatus, HostileNamesReachTheTerminalWrittenOut) {
    const struct {
        const char* what;
        std::string text;
        std::string line;  // what goes between the line's own "\r" and "\033[K\r"
    } cases[] = {
        {"title and clear screen", "Launching item [A\x1b]0;title\x07\x1b[2J]...",
         "Launching item [A\\x1b]0;title\\x07\\x1b[2J]..."},
        {"C1 CSI",
         "Launching item [\xc2\x9b"
         "2J\x9b"
         "H]...",
         "Launching item [\\xc2\\x9b2J\\x9bH]..."},
        {"line feed and NUL", "Launching item [a\nb\0c]..."s, "Launching item [a\\x0ab\\x00c]..."},
        {"bell and backspace", "Launching item [\x07\x08\x08x]...",
         "Launching item [\\x07\\x08\\x08x]..."},
        {"UTF-8 stays", "Launching item [Caf\xc3\xa9]...", "Launching item [Caf\xc3\xa9]..."},
        // Not a terminal: 80 columns, of which the last stays free so the line cannot wrap.
        {"longer than a line", "Launching item [" + std::string(300000, 'n') + "]...",
         "Launching item [" + std::string(76 - 16, 'n') + "..."},
    };
    int ends[2];
    ASSERT_EQ(pipe2(ends, O_NONBLOCK | O_CLOEXEC), 0);
    std::unique_ptr<StatusWindow> status = OpenTerminalStatusOn(ends[1], "Zorvi");
    Drain(ends[0]);
    for (const auto& c : cases) {
        status->SetText(c.text);
        EXPECT_EQ(Drain(ends[0]), "\r" + c.line + "\033[K\r") << c.what;
    }
    status.reset();
    EXPECT_EQ(Drain(ends[0]), "\r\033[K");
    close(ends[0]);
    close(ends[1]);
}

}  // namespace
}  // namespace zorvi::platform::test_status_terminal
