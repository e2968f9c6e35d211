#include "platform/file_io.h"

#include <dirent.h>
#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include <cerrno>
#include <climits>
#include <cstdlib>
#include <cstring>
#include <ctime>
#include <memory>
#include <string_view>

#include "platform/unique_fd_posix.h"

namespace zorvi::platform {
namespace {

// Files larger than this read as unreadable: no launch list comes near it.
constexpr off_t kLargestFile = off_t{1} << 31;

FileStamp StampOf(const struct stat& st) {
    FileStamp stamp;
    stamp.exists = S_ISREG(st.st_mode);
    if (!stamp.exists) return stamp;
    stamp.device = static_cast<std::uint64_t>(st.st_dev);
    stamp.fileId = static_cast<std::uint64_t>(st.st_ino);
    stamp.size = static_cast<std::uint64_t>(st.st_size);
    stamp.modified = std::int64_t{st.st_mtim.tv_sec} * 1000000000 + st.st_mtim.tv_nsec;
    stamp.changed = std::int64_t{st.st_ctim.tv_sec} * 1000000000 + st.st_ctim.tv_nsec;
    return stamp;
}

FileErrorKind KindOf(int code) {
    switch (code) {
        case EISDIR: return FileErrorKind::IsFolder;
        case EROFS: return FileErrorKind::ReadOnly;
        case EACCES:
        case EPERM: return FileErrorKind::AccessDenied;
        case ENOSPC:
        case EDQUOT:
        case EFBIG: return FileErrorKind::DiskFull;
        case ENOENT:
        case ENOTDIR: return FileErrorKind::FolderMissing;
        default: return FileErrorKind::Other;
    }
}

FileError Failure(const char* call, const std::string& path, int code = errno) {
    return {KindOf(code), std::string(call) + "(" + path + "): " + std::strerror(code)};
}

// A list without any write permission is meant to stay as it is, even for an administrator, as
// the read-only attribute is on Windows. Renaming over it would succeed, so ask first.
bool MayReplace(const std::string& target, const struct stat& st, FileError& error) {
    if (S_ISDIR(st.st_mode)) {
        error = Failure("replace", target, EISDIR);
        return false;
    }
    if (!S_ISREG(st.st_mode)) {
        error = {FileErrorKind::IsFolder, "replace(" + target + "): not a regular file"};
        return false;
    }
    if ((st.st_mode & 0222) == 0) {
        error = {FileErrorKind::ReadOnly, Failure("replace", target, EACCES).text};
        return false;
    }
    if (::faccessat(AT_FDCWD, target.c_str(), W_OK, AT_EACCESS) != 0) {
        const int code = errno;
        error = {code == EACCES ? FileErrorKind::ReadOnly : KindOf(code),
                 Failure("access", target, code).text};
        return false;
    }
    return true;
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

// A save goes to the file a symbolic link points to, so that the link stays a link.
std::string SaveTarget(const std::string& path) {
    struct stat st {};
    if (::lstat(path.c_str(), &st) == 0 && S_ISLNK(st.st_mode)) {
        if (char* resolved = ::realpath(path.c_str(), nullptr)) {
            std::string target(resolved);
            std::free(resolved);
            return target;
        }
    }
    return path;
}

// A save writes ".<list name>.XXXXXX" beside the list, where mkstemp puts six letters or digits
// for the Xs, and renames it over the list.
std::string TemporaryPattern(const std::string& folder, const std::string& listName) {
    return folder + "." + listName + ".XXXXXX";
}

bool IsTemporaryOf(std::string_view entry, std::string_view listName) {
    const std::size_t stem = listName.size() + 2;
    if (entry.size() != stem + 6 || entry.front() != '.' ||
        entry.substr(1, listName.size()) != listName || entry[stem - 1] != '.') {
        return false;
    }
    for (char c : entry.substr(stem)) {
        if (!((c >= 'a' && c <= 'z') || (c >= 'A' && c <= 'Z') || (c >= '0' && c <= '9')))
            return false;
    }
    return true;
}

// Old enough that no save still at work can own it.
constexpr time_t kStaleTemporarySeconds = 10 * 60;

struct DirectoryCloser {
    void operator()(DIR* entries) const { ::closedir(entries); }
};

// Removes what saves of this list left behind when they were killed halfway: this user's regular
// files named as the list's temporary files and not written to for a while. Links, folders,
// other users' files and files with other names are left alone.
void RemoveStaleTemporaries(const std::string& folder, const std::string& listName) {
    UniqueFd dirOwner(::open(folder.c_str(), O_RDONLY | O_DIRECTORY | O_CLOEXEC));
    if (!dirOwner.Valid()) return;
    const int dir = dirOwner.Get();
    const std::unique_ptr<DIR, DirectoryCloser> entries(::fdopendir(dir));
    if (!entries) return;
    dirOwner.Release();  // closedir closes it now
    const time_t staleBefore = ::time(nullptr) - kStaleTemporarySeconds;
    while (const dirent* entry = ::readdir(entries.get())) {
        if (!IsTemporaryOf(entry->d_name, listName)) continue;
        struct stat st {};
        if (::fstatat(dir, entry->d_name, &st, AT_SYMLINK_NOFOLLOW) != 0) continue;
        if (S_ISREG(st.st_mode) && st.st_uid == ::geteuid() && st.st_nlink == 1 &&
            st.st_mtime < staleBefore) {
            ::unlinkat(dir, entry->d_name, 0);
        }
    }
}

mode_t ModeForNewFile() {
    const mode_t mask = ::umask(0);
    ::umask(mask);
    return static_cast<mode_t>(0666 & ~mask);
}

}  // namespace

FileStamp StampFile(const std::string& path) {
    struct stat st {};
    if (::stat(path.c_str(), &st) != 0) return {};
    return StampOf(st);
}

ReadCheck CheckReadable(const std::string& path) {
    const auto failed = [](ReadProblem problem, int code) {
        return ReadCheck{problem, std::strerror(code)};
    };
    struct stat st {};
    if (::stat(path.c_str(), &st) != 0) {
        const int code = errno;
        if (code == ENOENT || code == ENOTDIR) return failed(ReadProblem::Missing, code);
        if (code == EACCES) return failed(ReadProblem::AccessDenied, code);
        return failed(ReadProblem::Other, code);
    }
    if (S_ISDIR(st.st_mode)) return failed(ReadProblem::IsFolder, EISDIR);
    if (!S_ISREG(st.st_mode)) return {ReadProblem::NotAFile, "not a regular file"};
    const UniqueFd file(::open(path.c_str(), O_RDONLY | O_CLOEXEC | O_NONBLOCK | O_NOCTTY));
    if (!file.Valid()) {
        const int code = errno;
        return failed(
            code == EACCES || code == EPERM ? ReadProblem::AccessDenied : ReadProblem::Other, code);
    }
    return {};
}

FileContents ReadWholeFile(const std::string& path) {
    FileContents contents;
    // Only a regular file is read. Anything else is passed over before it is opened: opening a
    // fifo waits for a writer, and opening a device may do something of its own.
    struct stat st {};
    if (::stat(path.c_str(), &st) != 0 || !S_ISREG(st.st_mode)) return contents;
    // The name may have been given to a fifo since: O_NONBLOCK keeps its open from waiting, and
    // fstat then sees what was really opened.
    const UniqueFd file(::open(path.c_str(), O_RDONLY | O_CLOEXEC | O_NONBLOCK | O_NOCTTY));
    if (!file.Valid()) return contents;
    const int fd = file.Get();
    if (::fstat(fd, &st) != 0 || !S_ISREG(st.st_mode) || st.st_size > kLargestFile ||
        ::fcntl(fd, F_SETFL, ::fcntl(fd, F_GETFL) & ~O_NONBLOCK) != 0) {
        return contents;
    }
    contents.bytes.resize(static_cast<std::size_t>(st.st_size));
    std::size_t done = 0;
    for (;;) {
        if (done == contents.bytes.size()) {  // it grew while being read
            if (done >= static_cast<std::size_t>(kLargestFile)) return FileContents{};
            contents.bytes.resize(done + 4096);
        }
        const ssize_t n = ::read(fd, contents.bytes.data() + done, contents.bytes.size() - done);
        if (n < 0 && errno == EINTR) continue;
        if (n < 0) return FileContents{};
        if (n == 0) break;
        done += static_cast<std::size_t>(n);
    }
    contents.bytes.resize(done);
    if (::fstat(fd, &st) == 0) contents.stamp = StampOf(st);
    contents.readable = true;
    return contents;
}

bool ReplaceFileAtomically(const std::string& path, const std::string& bytes, FileError& error) {
    const std::string target = SaveTarget(path);
    const std::size_t slash = target.rfind('/');
    const std::string folder = slash == std::string::npos ? "." : target.substr(0, slash + 1);
    const std::string name = slash == std::string::npos ? target : target.substr(slash + 1);
    std::string temp = TemporaryPattern(slash == std::string::npos ? "" : folder, name);

    struct stat old {};
    const bool replacing = ::stat(target.c_str(), &old) == 0;
    if (replacing && !MayReplace(target, old, error)) return false;
    UniqueFd file(::mkstemp(temp.data()));
    if (!file.Valid()) {
        error = Failure("mkstemp", temp);
        return false;
    }
    const int fd = file.Get();
    const mode_t mode = replacing ? static_cast<mode_t>(old.st_mode & 07777) : ModeForNewFile();
    bool ok = true;
    if (!WriteAll(fd, bytes)) {
        error = Failure("write", temp), ok = false;
    } else if (::fchmod(fd, mode) != 0) {
        error = Failure("fchmod", temp), ok = false;
    } else if (::fsync(fd) != 0) {
        error = Failure("fsync", temp), ok = false;
    }
    if (replacing && ok && ::geteuid() == 0) {
        // Keep the owner when an administrator saves someone else's list. Failing is harmless.
        [[maybe_unused]] const int ignored = ::fchown(fd, old.st_uid, old.st_gid);
    }
    if (!file.Close() && ok) error = Failure("close", temp), ok = false;
    if (ok && ::rename(temp.c_str(), target.c_str()) != 0)
        error = Failure("rename", target), ok = false;
    if (!ok) {
        ::unlink(temp.c_str());
        return false;
    }
    // Make the rename itself durable.
    if (const UniqueFd dir(::open(folder.c_str(), O_RDONLY | O_DIRECTORY | O_CLOEXEC));
        dir.Valid()) {
        ::fsync(dir.Get());
    }
    RemoveStaleTemporaries(folder, name);
    return true;
}

NewFileResult CreateNewFile(const std::string& path, const std::string& bytes, FileError& error) {
    // O_EXCL fails on any existing name, a link included (dangling or not), and never follows it.
    // O_NOFOLLOW says the same for systems where O_EXCL alone is not that strict.
    UniqueFd file(::open(path.c_str(), O_WRONLY | O_CREAT | O_EXCL | O_NOFOLLOW | O_CLOEXEC, 0600));
    if (!file.Valid()) {
        if (errno == EEXIST) return NewFileResult::Taken;
        error = Failure("open", path, errno);
        return NewFileResult::Failed;
    }
    bool ok = WriteAll(file.Get(), bytes);
    int code = errno;
    if (!file.Close() && ok) ok = false, code = errno;
    if (!ok) {
        ::unlink(path.c_str());
        error = Failure("write", path, code);
        return NewFileResult::Failed;
    }
    return NewFileResult::Created;
}

const char* NativeLineEnd() { return "\n"; }

}  // namespace zorvi::platform
