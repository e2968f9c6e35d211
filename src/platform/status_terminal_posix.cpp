#include "platform/status_terminal_posix.h"

#include <unistd.h>

#include <cstdio>

#include "platform/sleep.h"

namespace zorvi::platform {
namespace {

class TerminalStatus final : public StatusWindow {
public:
    explicit TerminalStatus(const std::string& firstText) { SetText(firstText); }
    ~TerminalStatus() override {
        std::fputs("\r\033[K", stderr);  // the line goes as the window would
        std::fflush(stderr);
    }
    TerminalStatus(const TerminalStatus&) = delete;
    TerminalStatus& operator=(const TerminalStatus&) = delete;

    void SetText(const std::string& text) override {
        // One line that each step overwrites. The cursor goes back to its start, so that what a
        // started program prints covers the status instead of being appended to it.
        std::fputs("\r", stderr);
        std::fwrite(text.data(), 1, text.size(), stderr);
        std::fputs("\033[K\r", stderr);
        std::fflush(stderr);
    }
    void BringToTop() override {}
    void Wait(int milliseconds) override { SleepMilliseconds(milliseconds); }
};

}  // namespace

std::unique_ptr<StatusWindow> OpenTerminalStatus(const std::string& firstText) {
    if (isatty(STDERR_FILENO) == 0) return nullptr;
    return std::make_unique<TerminalStatus>(firstText);
}

}  // namespace zorvi::platform
