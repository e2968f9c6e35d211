#include "platform/status_terminal_posix.h"

#include <sys/ioctl.h>
#include <unistd.h>

#include <cerrno>

#include "platform/printable_text.h"
#include "platform/shortened_text.h"

namespace zorvi::platform {
namespace {

constexpr std::size_t kColumnsWhenUnknown = 80;

void WriteAll(int fd, const std::string& bytes) {
    std::size_t done = 0;
    while (done < bytes.size()) {
        const ssize_t written = write(fd, bytes.data() + done, bytes.size() - done);
        if (written < 0 && errno == EINTR) continue;
        if (written <= 0) return;  // a terminal gone is no reason to stop the run
        done += static_cast<std::size_t>(written);
    }
}

class TerminalStatus final : public StatusWindow {
public:
    TerminalStatus(int fd, const std::string& firstText) : fd_(fd) { SetText(firstText); }
    ~TerminalStatus() override { WriteAll(fd_, "\r\033[K"); }  // the line goes as the window would
    TerminalStatus(const TerminalStatus&) = delete;
    TerminalStatus& operator=(const TerminalStatus&) = delete;

    // One line that each step overwrites. The cursor goes back to its start, so that what a
    // started program prints covers the status instead of being appended to it. A name from a
    // list must not command the terminal, so its control bytes are written out; and the line
    // must not wrap, or going back to its start would leave the rows above it standing.
    void SetText(const std::string& text) override {
        const std::string line = ShortenedForDisplay(PrintableText(text), Columns() - 1);
        WriteAll(fd_, "\r" + line + "\033[K\r");
    }
    void BringToTop() override {}

private:
    std::size_t Columns() const {
        winsize size{};
        if (ioctl(fd_, TIOCGWINSZ, &size) != 0 || size.ws_col < 2) return kColumnsWhenUnknown;
        return size.ws_col;
    }

    int fd_;
};

}  // namespace

std::unique_ptr<StatusWindow> OpenTerminalStatus(const std::string& firstText) {
    if (isatty(STDERR_FILENO) == 0) return nullptr;
    return OpenTerminalStatusOn(STDERR_FILENO, firstText);
}

std::unique_ptr<StatusWindow> OpenTerminalStatusOn(int fd, const std::string& firstText) {
    return std::make_unique<TerminalStatus>(fd, firstText);
}

}  // namespace zorvi::platform
