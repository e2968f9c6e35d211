#include "platform/error_output.h"

#include <unistd.h>

#include <cerrno>

#include "platform/printable_text.h"

namespace zorvi::platform {

void WriteErrorLine(const std::string& text) {
    // Names from a list must not command the terminal. On a terminal, the status line that the
    // cursor stands at the start of goes first, so that no tail of it is left after the message.
    const bool terminal = ::isatty(STDERR_FILENO) != 0;
    // One write for the whole line, so that lines of launchers running side by side do not mix.
    const std::string line =
        (terminal ? "\r\033[K" : "") + std::string("zorvi: ") + PrintableText(text) + "\n";
    std::size_t done = 0;
    while (done < line.size()) {
        const ssize_t n = ::write(STDERR_FILENO, line.data() + done, line.size() - done);
        if (n < 0 && errno == EINTR) continue;
        if (n <= 0) return;
        done += static_cast<std::size_t>(n);
    }
}

}  // namespace zorvi::platform
