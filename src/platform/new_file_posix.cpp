#include "platform/new_file.h"

#include <fcntl.h>
#include <unistd.h>

#include <cerrno>
#include <cstring>

namespace zorvi::platform {
namespace {

std::string Failure(const char* call, const std::string& path, int code) {
    return std::string(call) + "(" + path + "): " + std::strerror(code);
}

bool WriteAll(int fd, const std::string& bytes) {
    std::size_t done = 0;
    while (done < bytes.size()) {
        const ssize_t n = ::write(fd, bytes.data() + done, bytes.size() - done);
        if (n < 0) {
            if (errno == EINTR) continue;
            return false;
        }
        done += static_cast<std::size_t>(n);
    }
    return true;
}

}  // namespace

NewFileResult CreateNewFile(const std::string& path, const std::string& bytes, std::string& error) {
    // O_EXCL fails on any existing name, a link included (dangling or not), and never follows it.
    // O_NOFOLLOW says the same for systems where O_EXCL alone is not that strict.
    const int fd = ::open(path.c_str(), O_WRONLY | O_CREAT | O_EXCL | O_NOFOLLOW | O_CLOEXEC, 0600);
    if (fd < 0) {
        if (errno == EEXIST) return NewFileResult::Taken;
        error = Failure("open", path, errno);
        return NewFileResult::Failed;
    }
    bool ok = WriteAll(fd, bytes);
    int code = errno;
    if (::close(fd) != 0 && ok) ok = false, code = errno;
    if (!ok) {
        ::unlink(path.c_str());
        error = Failure("write", path, code);
        return NewFileResult::Failed;
    }
    return NewFileResult::Created;
}

}  // namespace zorvi::platform
