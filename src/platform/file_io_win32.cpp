#include "platform/file_io.h"

#include <windows.h>

#include <algorithm>
#include <atomic>
#include <string>

namespace zorvi::platform {
namespace {

constexpr std::uint64_t kLargestFile = std::uint64_t{1} << 31;

std::int64_t TimeOf(const FILETIME& time) {
    return static_cast<std::int64_t>((std::uint64_t{time.dwHighDateTime} << 32) | time.dwLowDateTime);
}

FileStamp StampOf(const BY_HANDLE_FILE_INFORMATION& info) {
    FileStamp stamp;
    stamp.exists = (info.dwFileAttributes & FILE_ATTRIBUTE_DIRECTORY) == 0;
    if (!stamp.exists) return stamp;
    stamp.device = info.dwVolumeSerialNumber;
    stamp.fileId = (std::uint64_t{info.nFileIndexHigh} << 32) | info.nFileIndexLow;
    stamp.size = (std::uint64_t{info.nFileSizeHigh} << 32) | info.nFileSizeLow;
    stamp.modified = TimeOf(info.ftLastWriteTime);
    stamp.changed = TimeOf(info.ftCreationTime);
    return stamp;
}

FileErrorKind KindOf(DWORD code) {
    switch (code) {
        case ERROR_DIRECTORY: return FileErrorKind::IsFolder;
        case ERROR_WRITE_PROTECT: return FileErrorKind::ReadOnly;
        case ERROR_ACCESS_DENIED: return FileErrorKind::AccessDenied;
        case ERROR_DISK_FULL:
        case ERROR_HANDLE_DISK_FULL:
        case ERROR_FILE_TOO_LARGE: return FileErrorKind::DiskFull;
        case ERROR_PATH_NOT_FOUND:
        case ERROR_INVALID_DRIVE:
        case ERROR_BAD_NETPATH: return FileErrorKind::FolderMissing;
        default: return FileErrorKind::Other;
    }
}

std::string FailureText(const char* call, const std::string& path, DWORD code) {
    char* text = nullptr;
    FormatMessageA(FORMAT_MESSAGE_ALLOCATE_BUFFER | FORMAT_MESSAGE_FROM_SYSTEM | FORMAT_MESSAGE_IGNORE_INSERTS,
                   nullptr, code, 0, reinterpret_cast<char*>(&text), 0, nullptr);
    std::string message = std::string(call) + "(" + path + "): ";
    if (text) {
        message += text;
        LocalFree(text);
        while (!message.empty() && (message.back() == '\n' || message.back() == '\r')) message.pop_back();
    } else {
        message += "error " + std::to_string(code);
    }
    return message;
}

FileError Failure(const char* call, const std::string& path, DWORD code) {
    return {KindOf(code), FailureText(call, path, code)};
}

HANDLE OpenForReading(const std::string& path, DWORD access) {
    return CreateFileA(path.c_str(), access, FILE_SHARE_READ | FILE_SHARE_WRITE | FILE_SHARE_DELETE,
                       nullptr, OPEN_EXISTING, FILE_FLAG_BACKUP_SEMANTICS, nullptr);
}

// A temporary name in the folder of path, so that the final move stays on one volume.
std::string TemporaryBeside(const std::string& path) {
    static std::atomic<unsigned> counter{0};
    const std::size_t cut = path.find_last_of("\\/:");
    const std::string folder = cut == std::string::npos ? std::string() : path.substr(0, cut + 1);
    const std::string name = cut == std::string::npos ? path : path.substr(cut + 1);
    return folder + "~" + name + "." + std::to_string(GetCurrentProcessId()) + "." +
           std::to_string(counter++) + ".tmp";
}

bool WriteAll(HANDLE file, const std::string& bytes) {
    std::size_t done = 0;
    while (done < bytes.size()) {
        const std::size_t chunk = std::min<std::size_t>(bytes.size() - done, 1u << 30);
        DWORD written = 0;
        if (!WriteFile(file, bytes.data() + done, static_cast<DWORD>(chunk), &written, nullptr)) return false;
        done += written;
    }
    return true;
}

}  // namespace

FileStamp StampFile(const std::string& path) {
    HANDLE file = OpenForReading(path, FILE_READ_ATTRIBUTES);
    if (file == INVALID_HANDLE_VALUE) return {};
    BY_HANDLE_FILE_INFORMATION info{};
    FileStamp stamp;
    if (GetFileInformationByHandle(file, &info)) stamp = StampOf(info);
    CloseHandle(file);
    return stamp;
}

FileContents ReadWholeFile(const std::string& path) {
    FileContents contents;
    HANDLE file = OpenForReading(path, GENERIC_READ);
    if (file == INVALID_HANDLE_VALUE) return contents;
    BY_HANDLE_FILE_INFORMATION info{};
    if (!GetFileInformationByHandle(file, &info) || !StampOf(info).exists ||
        StampOf(info).size > kLargestFile) {
        CloseHandle(file);
        return contents;
    }
    contents.bytes.resize(static_cast<std::size_t>(StampOf(info).size));
    std::size_t done = 0;
    for (;;) {
        if (done == contents.bytes.size()) contents.bytes.resize(done + 4096);  // it grew
        DWORD got = 0;
        if (!ReadFile(file, contents.bytes.data() + done, static_cast<DWORD>(contents.bytes.size() - done),
                      &got, nullptr)) {
            CloseHandle(file);
            return FileContents{};
        }
        if (got == 0) break;
        done += got;
    }
    contents.bytes.resize(done);
    if (GetFileInformationByHandle(file, &info)) contents.stamp = StampOf(info);
    CloseHandle(file);
    contents.readable = true;
    return contents;
}

bool ReplaceFileAtomically(const std::string& path, const std::string& bytes, FileError& error) {
    const DWORD attributes = GetFileAttributesA(path.c_str());
    if (attributes != INVALID_FILE_ATTRIBUTES && (attributes & FILE_ATTRIBUTE_DIRECTORY)) {
        error = Failure("replace", path, ERROR_DIRECTORY);
        return false;
    }
    // A read-only list stays as it is. Windows refuses to move a file over it; Wine does not, so
    // the store asks first.
    if (attributes != INVALID_FILE_ATTRIBUTES && (attributes & FILE_ATTRIBUTE_READONLY)) {
        error = {FileErrorKind::ReadOnly, FailureText("replace", path, ERROR_ACCESS_DENIED)};
        return false;
    }
    const std::string temp = TemporaryBeside(path);
    HANDLE file = CreateFileA(temp.c_str(), GENERIC_WRITE, 0, nullptr, CREATE_NEW, FILE_ATTRIBUTE_NORMAL, nullptr);
    if (file == INVALID_HANDLE_VALUE) {
        error = Failure("CreateFile", temp, GetLastError());
        return false;
    }
    bool ok = WriteAll(file, bytes);
    if (!ok) error = Failure("WriteFile", temp, GetLastError());
    if (ok && !FlushFileBuffers(file)) error = Failure("FlushFileBuffers", temp, GetLastError()), ok = false;
    CloseHandle(file);
    if (ok && !MoveFileExA(temp.c_str(), path.c_str(), MOVEFILE_REPLACE_EXISTING | MOVEFILE_WRITE_THROUGH)) {
        error = Failure("MoveFileEx", path, GetLastError()), ok = false;
    }
    if (!ok) DeleteFileA(temp.c_str());
    return ok;
}

NewFileResult CreateNewFile(const std::string& path, const std::string& bytes, FileError& error) {
    // CREATE_NEW fails on any existing name; FILE_FLAG_OPEN_REPARSE_POINT keeps a planted link
    // from being followed on systems that would otherwise resolve it first.
    HANDLE file = CreateFileA(path.c_str(), GENERIC_WRITE, 0, nullptr, CREATE_NEW,
                              FILE_ATTRIBUTE_NORMAL | FILE_FLAG_OPEN_REPARSE_POINT, nullptr);
    if (file == INVALID_HANDLE_VALUE) {
        const DWORD code = GetLastError();
        // A folder of that name is refused with "access denied" rather than "exists".
        if (code == ERROR_FILE_EXISTS || code == ERROR_ALREADY_EXISTS ||
            (code == ERROR_ACCESS_DENIED && GetFileAttributesA(path.c_str()) != INVALID_FILE_ATTRIBUTES)) {
            return NewFileResult::Taken;
        }
        error = Failure("CreateFileA", path, code);
        return NewFileResult::Failed;
    }
    bool ok = WriteAll(file, bytes);
    DWORD code = GetLastError();
    if (!CloseHandle(file) && ok) ok = false, code = GetLastError();
    if (!ok) {
        DeleteFileA(path.c_str());
        error = Failure("WriteFile", path, code);
        return NewFileResult::Failed;
    }
    return NewFileResult::Created;
}

const char* NativeLineEnd() { return "\r\n"; }

}  // namespace zorvi::platform
