#include "platform/run_log.h"

#include <fcntl.h>
#include <sys/time.h>
#include <syslog.h>
#include <unistd.h>

#include <cerrno>
#include <cstdio>
#include <cstring>
#include <ctime>

#include "platform/printable_text.h"
#include "platform/unique_fd_posix.h"

namespace zorvi::platform {
namespace {

std::string LocalTimeNow() {
    timeval now{};
    gettimeofday(&now, nullptr);
    tm local{};
    localtime_r(&now.tv_sec, &local);
    char text[40];
    const std::size_t length = std::strftime(text, sizeof text, "%Y-%m-%d %H:%M:%S", &local);
    std::snprintf(text + length, sizeof text - length, ".%03ld",
                  static_cast<long>(now.tv_usec / 1000));
    return text;
}

class FileLog final : public RunLog {
public:
    explicit FileLog(UniqueFd file) : file_(std::move(file)) {}

    // One write per line with O_APPEND: lines of launchers sharing the log do not mix.
    void Write(const std::string& text, bool) override {
        const std::string line = LocalTimeNow() + " zorvi[" + std::to_string(::getpid()) +
                                 "]: " + PrintableText(text) + "\n";
        std::size_t done = 0;
        while (done < line.size()) {
            const ssize_t n = ::write(file_.Get(), line.data() + done, line.size() - done);
            if (n < 0 && errno == EINTR) continue;
            if (n <= 0) return;  // a full disk does not stop the run
            done += static_cast<std::size_t>(n);
        }
    }

private:
    UniqueFd file_;
};

class SystemLog final : public RunLog {
public:
    SystemLog() { ::openlog("zorvi", LOG_PID, LOG_USER); }
    ~SystemLog() override { ::closelog(); }
    SystemLog(const SystemLog&) = delete;
    SystemLog& operator=(const SystemLog&) = delete;

    void Write(const std::string& text, bool failure) override {
        ::syslog(failure ? LOG_ERR : LOG_INFO, "%s", PrintableText(text).c_str());
    }
};

}  // namespace

std::unique_ptr<RunLog> OpenRunLogFile(const std::string& path, std::string& error) {
    UniqueFd file(::open(path.c_str(), O_WRONLY | O_APPEND | O_CREAT | O_CLOEXEC | O_NOCTTY, 0600));
    if (!file.Valid()) {
        error = std::strerror(errno);
        return nullptr;
    }
    return std::make_unique<FileLog>(std::move(file));
}

std::unique_ptr<RunLog> OpenSystemRunLog() { return std::make_unique<SystemLog>(); }

}  // namespace zorvi::platform
