#include "platform/user_output.h"

#include <unistd.h>

#include <cerrno>

#include "platform/printable_text.h"

namespace zorvi::platform {
namespace {

void WriteAll(int fd, const std::string& bytes) {
    std::size_t done = 0;
    while (done < bytes.size()) {
        const ssize_t n = ::write(fd, bytes.data() + done, bytes.size() - done);
        if (n < 0 && errno == EINTR) continue;
        if (n <= 0) return;  // a closed terminal or pipe is no reason to stop a run
        done += static_cast<std::size_t>(n);
    }
}

}  // namespace

void WriteErrorLine(const std::string& text) {
    // Names from a list must not command the terminal. On a terminal, the status line that the
    // cursor stands at the start of goes first, so that no tail of it is left after the message.
    const bool terminal = ::isatty(STDERR_FILENO) != 0;
    // One write for the whole line, so that lines of launchers running side by side do not mix.
    WriteAll(STDERR_FILENO,
             (terminal ? "\r\033[K" : "") + std::string("zorvi: ") + PrintableText(text) + "\n");
}

// A check's report holds names from a list: each line is made printable, its line end kept.
void WriteOutputText(const std::string& text) {
    std::string printable;
    std::size_t start = 0;
    while (start < text.size()) {
        const std::size_t end = text.find('\n', start);
        const std::size_t stop = end == std::string::npos ? text.size() : end;
        printable += PrintableText(std::string_view(text).substr(start, stop - start));
        if (end == std::string::npos) break;
        printable += '\n';
        start = end + 1;
    }
    WriteAll(STDOUT_FILENO, printable);
}

}  // namespace zorvi::platform
