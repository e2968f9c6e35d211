/*
 * Reads, stamps, replaces and creates whole files through the Win32 API. A read opens the path
 * once and takes size, bytes and stamp from that one handle, so they belong to the same file even
 * if the name is given to another meanwhile. A save goes through a temporary file in the same
 * folder: it is written, flushed, closed and moved over the target, and after that old leftovers
 * are swept away. Failures travel as Win32 codes and are turned into the kinds and texts that
 * callers see.
 */
#include "platform/file_io.h"

#include <windows.h>
#include <aclapi.h>

#include <algorithm>
#include <atomic>
#include <string>
#include <string_view>

#include "platform/system_error_text_win32.h"
#include "platform/unique_handle_win32.h"

namespace zorvi::platform {
namespace {

// 2,147,483,648 bytes. The read buffer outgrows this by less than 4096 bytes, so its length still
// fits the DWORD that ReadFile takes.
constexpr std::uint64_t kLargestFile = std::uint64_t{1} << 31;

// Joins the two halves into one count of 100 ns steps: high 1 and low 5 give 4294967301. The high
// half is widened first, as a 32-bit value cannot be shifted by 32.
std::int64_t TimeOf(const FILETIME& time) {
    return static_cast<std::int64_t>((std::uint64_t{time.dwHighDateTime} << 32) |
                                     time.dwLowDateTime);
}

FileStamp StampOf(const BY_HANDLE_FILE_INFORMATION& info) {
    FileStamp stamp;
    // A folder can get this far, because OpenForReading is able to open one; it leaves with exists
    // false and all else zero.
    stamp.exists = (info.dwFileAttributes & FILE_ATTRIBUTE_DIRECTORY) == 0;
    if (!stamp.exists) return stamp;
    stamp.device = info.dwVolumeSerialNumber;
    stamp.fileId = (std::uint64_t{info.nFileIndexHigh} << 32) | info.nFileIndexLow;
    stamp.size = (std::uint64_t{info.nFileSizeHigh} << 32) | info.nFileSizeLow;
    stamp.modified = TimeOf(info.ftLastWriteTime);
    // Holds the creation time here, where the POSIX side holds the status change time.
    stamp.changed = TimeOf(info.ftCreationTime);
    return stamp;
}

// Codes not listed, such as a sharing violation while another program holds the file, become
// Other; the text still carries the system's words.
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
    return std::string(call) + "(" + path + "): " + SystemErrorText(code);
}

FileError Failure(const char* call, const std::string& path, DWORD code) {
    return {KindOf(code), FailureText(call, path, code)};
}

// Only a file on a disk is read: a named pipe ("\\.\pipe\x") or a device ("CON", "NUL", "COM1")
// gives no handle, as reading one may wait forever.
UniqueHandle OpenForReading(const std::string& path, DWORD access) {
    UniqueHandle file(CreateFileA(path.c_str(), access,
                                  FILE_SHARE_READ | FILE_SHARE_WRITE | FILE_SHARE_DELETE, nullptr,
                                  OPEN_EXISTING, FILE_FLAG_BACKUP_SEMANTICS, nullptr));
    // A folder passes this test, since its handle also counts as a disk handle; StampOf sorts it
    // out.
    if (file.Valid() && GetFileType(file.Get()) != FILE_TYPE_DISK) return {};
    return file;
}

// A save writes ".<list name>.XXXXXX" beside the list, six letters or digits for the Xs, and
// moves it over the list; beside it, so that the move stays on one volume.
constexpr char kTemporaryLetters[] =
    "ABCDEFGHIJKLMNOPQRSTUVWXYZabcdefghijklmnopqrstuvwxyz0123456789";
// Leaves out the terminating null, which gives 62 letters and so 62^6, about 56.8 billion,
// endings.
constexpr std::size_t kTemporaryLetterCount = sizeof kTemporaryLetters - 1;

std::string TemporaryName(const std::string& listName) {
    // Atomic, so that two threads saving in the same tick still start from different values.
    static std::atomic<std::uint64_t> counter{0};
    // Different for each process, time and call; CREATE_NEW settles any clash.
    std::uint64_t x = (std::uint64_t{GetCurrentProcessId()} << 32) ^ GetTickCount64() ^
                      (++counter * 0x9E3779B97F4A7C15ull);
    // Spreads the high bits, where the process id sits, down to the low ones that choose the
    // letters. Unsigned overflow wraps and is harmless here.
    x = (x ^ (x >> 30)) * 0xBF58476D1CE4E5B9ull;
    x = (x ^ (x >> 27)) * 0x94D049BB133111EBull;
    x ^= x >> 31;
    std::string name = "." + listName + ".";
    // Takes x as a number in base 62, lowest digit first: 63 would give "BBAAAA".
    for (int i = 0; i < 6; ++i, x /= kTemporaryLetterCount)
        name += kTemporaryLetters[x % kTemporaryLetterCount];
    return name;
}

// Folds A to Z only and leaves other bytes as they are, whatever the locale.
char LowerAscii(char c) { return (c >= 'A' && c <= 'Z') ? static_cast<char>(c - 'A' + 'a') : c; }

// Names are compared as the file system compares them: without regard to case.
bool SameName(std::string_view a, std::string_view b) {
    // The sizes must be compared first, as std::equal reads as many characters of b as a has.
    return a.size() == b.size() && std::equal(a.begin(), a.end(), b.begin(), [](char x, char y) {
               return LowerAscii(x) == LowerAscii(y);
           });
}

// For the list "a.txt" stem is 7, the length of ".a.txt.", so a match such as ".a.txt.Ab3xYz" has
// 13 characters with the second dot at index 6. The length test comes first and keeps the later
// indexing in range, even for an empty entry.
bool IsTemporaryOf(std::string_view entry, std::string_view listName) {
    const std::size_t stem = listName.size() + 2;
    if (entry.size() != stem + 6 || entry.front() != '.' ||
        !SameName(entry.substr(1, listName.size()), listName) || entry[stem - 1] != '.') {
        return false;
    }
    return entry.substr(stem).find_first_not_of(kTemporaryLetters) == std::string_view::npos;
}

// Old enough that no save still at work can own it: ten minutes, in FILETIME's 100 ns steps.
constexpr std::int64_t kStaleTemporaryAge = std::int64_t{10} * 60 * 10000000;

// Answers false when any question to the system fails, so that a file whose owner is unknown
// stays.
bool OwnedByThisUser(HANDLE file) {
    HANDLE token = nullptr;
    if (!OpenProcessToken(GetCurrentProcess(), TOKEN_QUERY, &token)) return false;
    const UniqueHandle tokenOwner(token);
    DWORD size = 0;
    // This first call is expected to fail; it only tells how large the buffer must be.
    GetTokenInformation(token, TokenUser, nullptr, 0, &size);
    std::string buffer(size, '\0');
    if (size == 0 || !GetTokenInformation(token, TokenUser, buffer.data(), size, &size))
        return false;
    // The user's SID lies inside buffer, which must live until the comparison is done.
    const auto* user = reinterpret_cast<const TOKEN_USER*>(buffer.data());
    PSID owner = nullptr;
    PSECURITY_DESCRIPTOR descriptor = nullptr;
    if (GetSecurityInfo(file, SE_FILE_OBJECT, OWNER_SECURITY_INFORMATION, &owner, nullptr, nullptr,
                        nullptr, &descriptor) != ERROR_SUCCESS) {
        return false;
    }
    // owner points into descriptor, so the comparison has to come before LocalFree.
    const bool same = owner && EqualSid(owner, user->User.Sid);
    LocalFree(descriptor);
    return same;
}

// Deletes path if it is a file of this user with one name only; checked and deleted through one
// handle, so that what is deleted is what was checked. A link is opened as itself, never followed.
void DeleteIfOwnFile(const std::string& path) {
    const UniqueHandle file(
        CreateFileA(path.c_str(), DELETE | READ_CONTROL | FILE_READ_ATTRIBUTES,
                    FILE_SHARE_READ | FILE_SHARE_WRITE | FILE_SHARE_DELETE, nullptr, OPEN_EXISTING,
                    FILE_FLAG_OPEN_REPARSE_POINT | FILE_FLAG_BACKUP_SEMANTICS, nullptr));
    if (!file.Valid()) return;
    BY_HANDLE_FILE_INFORMATION info{};
    if (!GetFileInformationByHandle(file.Get(), &info) || info.nNumberOfLinks != 1 ||
        (info.dwFileAttributes & (FILE_ATTRIBUTE_DIRECTORY | FILE_ATTRIBUTE_REPARSE_POINT)) ||
        !OwnedByThisUser(file.Get())) {
        return;
    }
    // Only marks the file; it disappears when its handles are closed, this one at the end of the
    // function.
    FILE_DISPOSITION_INFO remove{};
    remove.DeleteFile = TRUE;
    SetFileInformationByHandle(file.Get(), FileDispositionInfo, &remove, sizeof remove);
}

// Removes what saves of this list left behind when they were killed halfway: this user's files
// named as the list's temporary files and not written to for a while. Links, folders, other
// users' files and files with other names are left alone.
void RemoveStaleTemporaries(const std::string& folder, const std::string& listName) {
    WIN32_FIND_DATAA found{};
    // The pattern matches more than the temporary names, for example ".a.txt.backup", so
    // IsTemporaryOf checks each hit again.
    const UniqueFindHandle search(FindFirstFileA((folder + "." + listName + ".*").c_str(), &found));
    if (!search.Valid()) return;
    FILETIME now{};
    GetSystemTimeAsFileTime(&now);
    // Ten minutes are 6,000,000,000 steps, more than 32 bits hold, hence the 64-bit arithmetic.
    const std::int64_t staleBefore = TimeOf(now) - kStaleTemporaryAge;
    do {
        // These tests use the folder listing and spare most files an open. DeleteIfOwnFile looks
        // at the links and attributes again on the opened file, as the name may stand for
        // something else by then.
        if (IsTemporaryOf(found.cFileName, listName) &&
            !(found.dwFileAttributes & (FILE_ATTRIBUTE_DIRECTORY | FILE_ATTRIBUTE_REPARSE_POINT)) &&
            TimeOf(found.ftLastWriteTime) < staleBefore) {
            DeleteIfOwnFile(folder + found.cFileName);
        }
    } while (FindNextFileA(search.Get(), &found));
}

// Stops at the first failure and leaves its code for the caller's GetLastError. Empty bytes
// succeed without a write.
bool WriteAll(HANDLE file, const std::string& bytes) {
    std::size_t done = 0;
    while (done < bytes.size()) {
        // WriteFile takes a 32-bit length, so large contents go out in pieces of at most 1 GiB:
        // 2.5 GiB takes three calls.
        const std::size_t chunk = std::min<std::size_t>(bytes.size() - done, 1u << 30);
        DWORD written = 0;
        if (!WriteFile(file, bytes.data() + done, static_cast<DWORD>(chunk), &written, nullptr))
            return false;
        done += written;
    }
    return true;
}

}  // namespace

FileStamp StampFile(const std::string& path) {
    // Asks for the attributes alone, which works even while another program has the file open
    // without sharing it for reading.
    const UniqueHandle file = OpenForReading(path, FILE_READ_ATTRIBUTES);
    if (!file.Valid()) return {};
    BY_HANDLE_FILE_INFORMATION info{};
    if (!GetFileInformationByHandle(file.Get(), &info)) return {};
    return StampOf(info);
}

ReadCheck CheckReadable(const std::string& path) {
    const auto failed = [](ReadProblem problem, DWORD code) {
        return ReadCheck{problem, SystemErrorText(code)};
    };
    // The attributes come first because opening a folder in the plain way below fails with "access
    // denied", which would hide that it is a folder.
    const DWORD attributes = GetFileAttributesA(path.c_str());
    if (attributes == INVALID_FILE_ATTRIBUTES) {
        const DWORD code = GetLastError();
        switch (code) {
            case ERROR_FILE_NOT_FOUND:
            case ERROR_PATH_NOT_FOUND:
            case ERROR_INVALID_NAME:
            case ERROR_INVALID_DRIVE:
            case ERROR_BAD_NETPATH: return failed(ReadProblem::Missing, code);
            case ERROR_ACCESS_DENIED: return failed(ReadProblem::AccessDenied, code);
            default: return failed(ReadProblem::Other, code);
        }
    }
    // The attribute call succeeded and left no error, so the code for the text is supplied here.
    if (attributes & FILE_ATTRIBUTE_DIRECTORY)
        return failed(ReadProblem::IsFolder, ERROR_DIRECTORY);
    const UniqueHandle file(CreateFileA(path.c_str(), GENERIC_READ,
                                        FILE_SHARE_READ | FILE_SHARE_WRITE | FILE_SHARE_DELETE,
                                        nullptr, OPEN_EXISTING, 0, nullptr));
    if (!file.Valid()) {
        const DWORD code = GetLastError();
        return failed(code == ERROR_ACCESS_DENIED ? ReadProblem::AccessDenied : ReadProblem::Other,
                      code);
    }
    if (GetFileType(file.Get()) != FILE_TYPE_DISK) return {ReadProblem::NotAFile, "not a file"};
    return {};
}

FileContents ReadWholeFile(const std::string& path) {
    FileContents contents;
    const UniqueHandle owner = OpenForReading(path, GENERIC_READ);
    if (!owner.Valid()) return contents;
    const HANDLE file = owner.Get();
    BY_HANDLE_FILE_INFORMATION info{};
    // Turns away folders and files over the limit before the buffer is allocated.
    if (!GetFileInformationByHandle(file, &info) || !StampOf(info).exists ||
        StampOf(info).size > kLargestFile) {
        return contents;
    }
    contents.bytes.resize(static_cast<std::size_t>(StampOf(info).size));
    std::size_t done = 0;
    for (;;) {
        // Also reached when the file did not grow: the extra room lets the next ReadFile report
        // the end with 0 bytes. A 10-byte file goes from 10 to 4106 and is cut back to 10; an
        // empty one starts with 4096 and ends at 0.
        if (done == contents.bytes.size()) {  // it grew while being read
            if (done >= kLargestFile) return FileContents{};
            contents.bytes.resize(done + 4096);
        }
        DWORD got = 0;
        if (!ReadFile(file, contents.bytes.data() + done,
                      static_cast<DWORD>(contents.bytes.size() - done), &got, nullptr)) {
            return FileContents{};
        }
        if (got == 0) break;
        done += got;
    }
    contents.bytes.resize(done);
    // If this fails, the contents still count as readable, but their stamp says exists is false.
    if (GetFileInformationByHandle(file, &info)) contents.stamp = StampOf(info);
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
        // The kind is set by hand, as KindOf would turn this code into AccessDenied.
        error = {FileErrorKind::ReadOnly, FailureText("replace", path, ERROR_ACCESS_DENIED)};
        return false;
    }
    // The folder keeps its separator, so names can be appended directly: "C:list.txt" splits into
    // "C:" and "list.txt". Without a separator folder is empty and the current folder is meant.
    const std::size_t cut = path.find_last_of("\\/:");
    const std::string folder = cut == std::string::npos ? std::string() : path.substr(0, cut + 1);
    const std::string name = cut == std::string::npos ? path : path.substr(cut + 1);
    std::string temp;
    UniqueHandle file;
    for (int attempt = 0; attempt < 100 && !file.Valid(); ++attempt) {
        temp = folder + TemporaryName(name);
        file = UniqueHandle(CreateFileA(temp.c_str(), GENERIC_WRITE, 0, nullptr, CREATE_NEW,
                                        FILE_ATTRIBUTE_NORMAL, nullptr));
        // Only a name clash is worth another try; other errors would come back with every name.
        if (!file.Valid() && GetLastError() != ERROR_FILE_EXISTS) break;
    }
    if (!file.Valid()) {
        error = Failure("CreateFile", temp, GetLastError());
        return false;
    }
    bool ok = WriteAll(file.Get(), bytes);
    if (!ok) error = Failure("WriteFile", temp, GetLastError());
    // Flushed before the move, so that the list's name does not come to stand for data that never
    // reached the disk.
    if (ok && !FlushFileBuffers(file.Get()))
        error = Failure("FlushFileBuffers", temp, GetLastError()), ok = false;
    // The file was opened without sharing, so it has to be closed before the move or the deletion
    // below.
    file.Close();
    // Copying is not allowed by the flags, so a move that cannot be done as a rename fails instead
    // of writing the target piece by piece.
    if (ok && !MoveFileExA(temp.c_str(), path.c_str(),
                           MOVEFILE_REPLACE_EXISTING | MOVEFILE_WRITE_THROUGH)) {
        error = Failure("MoveFileEx", path, GetLastError()), ok = false;
    }
    if (!ok) {
        DeleteFileA(temp.c_str());
        return false;
    }
    // Runs after the list is in place; what goes wrong in here does not change the result.
    RemoveStaleTemporaries(folder, name);
    return true;
}

NewFileResult CreateNewFile(const std::string& path, const std::string& bytes, FileError& error) {
    // CREATE_NEW fails on any existing name; FILE_FLAG_OPEN_REPARSE_POINT keeps a planted link
    // from being followed on systems that would otherwise resolve it first.
    UniqueHandle file(CreateFileA(path.c_str(), GENERIC_WRITE, 0, nullptr, CREATE_NEW,
                                  FILE_ATTRIBUTE_NORMAL | FILE_FLAG_OPEN_REPARSE_POINT, nullptr));
    if (!file.Valid()) {
        const DWORD code = GetLastError();
        // A folder of that name is refused with "access denied" rather than "exists".
        if (code == ERROR_FILE_EXISTS || code == ERROR_ALREADY_EXISTS ||
            (code == ERROR_ACCESS_DENIED &&
             GetFileAttributesA(path.c_str()) != INVALID_FILE_ATTRIBUTES)) {
            return NewFileResult::Taken;
        }
        error = Failure("CreateFileA", path, code);
        return NewFileResult::Failed;
    }
    bool ok = WriteAll(file.Get(), bytes);
    // Kept now because Close may set another code; it is used only if the write failed.
    DWORD code = GetLastError();
    // A failed close counts as a failed write, and its own code then replaces the earlier one.
    if (!file.Close() && ok) ok = false, code = GetLastError();
    if (!ok) {
        DeleteFileA(path.c_str());
        error = Failure("WriteFile", path, code);
        return NewFileResult::Failed;
    }
    return NewFileResult::Created;
}

const char* NativeLineEnd() { return "\r\n"; }

}  // namespace zorvi::platform
