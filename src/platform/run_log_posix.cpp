#include "platform/run_log.h"

#include <fcntl.h>
#include <sys/stat.h>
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

constexpr const char* kNotRegular = "it is not a regular file";
constexpr const char* kForeignLink =
    "it is another user's link in a folder that everyone may write to, which is not followed";

struct LogPlace {
    std::string folder;
    std::string name;
};

LogPlace SplitLogPath(const std::string& path) {
    const std::size_t slash = path.find_last_of('/');
    if (slash == std::string::npos) return {".", path};
    LogPlace place{slash == 0 ? "/" : path.substr(0, slash), path.substr(slash + 1)};
    if (place.name.empty()) place.name = ".";  // "folder/" names the folder itself
    return place;
}

// A folder such as /tmp, where everyone may create entries and only their owners remove them.
bool IsSharedStickyFolder(const struct stat& folder) {
    return (folder.st_mode & S_ISVTX) != 0 && (folder.st_mode & S_IWOTH) != 0;
}

// The rule of the kernel's protected_symlinks, kept here as well because it may be switched off:
// in such a folder only a link of the user's own or of the folder's owner is followed.
bool MayFollowLink(const struct stat& link, const struct stat& folder) {
    return link.st_uid == ::geteuid() || link.st_uid == folder.st_uid;
}

class FileLog final : public RunLog {
public:
    FileLog(UniqueFd file, bool stamped) : file_(std::move(file)), stamped_(stamped) {}

    // One write per line with O_APPEND: lines of launchers sharing the log do not mix.
    void Write(const std::string& text, bool) override {
        const std::string line = stamped_
                                     ? LocalTimeNow() + " zorvi[" + std::to_string(::getpid()) +
                                           "]: " + PrintableText(text) + "\n"
                                     : text + "\n";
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
    bool stamped_;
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

// A regular file at path, opened to append (and emptied with O_TRUNC in extraFlags), not through
// another user's link in a shared folder; invalid, with error set, when it cannot be.
UniqueFd OpenLogPlace(const std::string& path, int extraFlags, std::string& error) {
    const LogPlace place = SplitLogPath(path);
    const UniqueFd folder(::open(place.folder.c_str(), O_RDONLY | O_DIRECTORY | O_CLOEXEC));
    struct stat folderInfo {};
    if (!folder.Valid() || ::fstat(folder.Get(), &folderInfo) != 0) {
        error = std::strerror(errno);
        return {};
    }
    // O_NONBLOCK: a fifo without a reader fails at once (ENXIO) instead of holding up the run.
    int flags = O_WRONLY | O_APPEND | O_CREAT | O_CLOEXEC | O_NOCTTY | O_NONBLOCK | extraFlags;
    if (IsSharedStickyFolder(folderInfo)) {
        struct stat entry {};
        const bool isLink =
            ::fstatat(folder.Get(), place.name.c_str(), &entry, AT_SYMLINK_NOFOLLOW) == 0 &&
            S_ISLNK(entry.st_mode);
        if (isLink && !MayFollowLink(entry, folderInfo)) {
            error = kForeignLink;
            return {};
        }
        // A link that another user puts there after the look above is not followed either.
        if (!isLink) flags |= O_NOFOLLOW;
    }
    UniqueFd file(::openat(folder.Get(), place.name.c_str(), flags, 0600));
    if (!file.Valid()) {
        if (errno == ENXIO)
            error = kNotRegular;
        else if (errno == ELOOP && (flags & O_NOFOLLOW) != 0)
            error = kForeignLink;
        else
            error = std::strerror(errno);
        return {};
    }
    struct stat fileInfo {};
    if (::fstat(file.Get(), &fileInfo) != 0 || !S_ISREG(fileInfo.st_mode)) {
        error = kNotRegular;
        return {};
    }
    const int status = ::fcntl(file.Get(), F_GETFL);
    if (status != -1) ::fcntl(file.Get(), F_SETFL, status & ~O_NONBLOCK);
    return file;
}

}  // namespace

std::unique_ptr<RunLog> OpenRunLogFile(const std::string& path, std::string& error) {
    UniqueFd file = OpenLogPlace(path, 0, error);
    if (!file.Valid()) return nullptr;
    return std::make_unique<FileLog>(std::move(file), true);
}

std::unique_ptr<RunLog> OpenRunRecordFile(const std::string& path, std::string& error) {
    UniqueFd file = OpenLogPlace(path, O_TRUNC, error);
    if (!file.Valid()) return nullptr;
    return std::make_unique<FileLog>(std::move(file), false);
}

std::unique_ptr<RunLog> OpenSystemRunLog() { return std::make_unique<SystemLog>(); }

}  // namespace zorvi::platform
