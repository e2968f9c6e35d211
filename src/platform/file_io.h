#pragma once
// Whole files: reading, atomic replacement, and creation under a name nobody else holds.

#include <cstdint>
#include <string>

namespace zorvi::platform {

// What identifies one version of a file on disk; equal stamps mean the file was not replaced or
// rewritten in between.
struct FileStamp {
    bool exists = false;
    std::uint64_t device = 0;
    std::uint64_t fileId = 0;
    std::uint64_t size = 0;
    std::int64_t modified = 0;  // finest time the system keeps
    std::int64_t changed = 0;   // status change time where the system has one
    friend bool operator==(const FileStamp&, const FileStamp&) = default;
};

// The stamp of the regular file at path; exists is false for a missing path or a folder.
FileStamp StampFile(const std::string& path);

struct FileContents {
    bool readable = false;  // false for a missing, unreadable or non-regular file
    std::string bytes;
    FileStamp stamp;  // of the file that was read
};

FileContents ReadWholeFile(const std::string& path);

// Why a file cannot be read, in the kinds a user can act on.
enum class ReadProblem {
    None,
    Missing,       // nothing has that name, or a folder on the way is missing
    IsFolder,      // a folder has the name
    NotAFile,      // something else that is no file on a disk (a device, a pipe)
    AccessDenied,  // the system refuses to let this user read it
    Other,
};

struct ReadCheck {
    ReadProblem problem = ReadProblem::None;
    std::string systemText;  // the system's own words; empty when the file can be read
};

// Whether the file at path can be opened for reading, as ReadWholeFile opens it.
ReadCheck CheckReadable(const std::string& path);

// What kind of failure a write met, so that a caller can say in the user's words what to do.
enum class FileErrorKind {
    None,
    IsFolder,       // a folder (or something else that is no file) has the file's name
    ReadOnly,       // the file is marked read-only, or may not be written, or its disk is read-only
    AccessDenied,   // the system refused to create or replace a file in that folder
    DiskFull,       // no room left on the disk, in the user's quota or under the file-size limit
    FolderMissing,  // the folder the file should be in does not exist
    Other,
};

struct FileError {
    FileErrorKind kind = FileErrorKind::None;
    std::string text;  // the call that failed, the path, and the system's own words
};

// Writes bytes into a new file beside path, flushes it to the disk, gives it the mode of the file
// it replaces (or the default mode for a new file) and renames it over path. On failure nothing at
// path has changed and error says which call failed, why, and what kind of failure it was.
// A file marked read-only is not replaced.
bool ReplaceFileAtomically(const std::string& path, const std::string& bytes, FileError& error);

// Creating a file under a name that nobody else holds, for files in folders that other users can
// write to: the name is claimed by the creation itself, so nothing planted there beforehand (a
// file, a folder, a link to somewhere else) is ever opened or followed.
enum class NewFileResult {
    Created,  // the file is new and holds bytes
    Taken,    // something of that name already exists; nothing was touched
    Failed,   // the file could not be created or written; error says why
};

// Creates path exclusively and writes bytes into it. On POSIX systems only the owner may read or
// write it; on Windows it takes the permissions of its folder, as other new files do.
// A file that was created but could not be written whole is removed again.
NewFileResult CreateNewFile(const std::string& path, const std::string& bytes, FileError& error);

// The same for callers that only show the text.
inline NewFileResult CreateNewFile(const std::string& path, const std::string& bytes,
                                   std::string& error) {
    FileError failure;
    const NewFileResult result = CreateNewFile(path, bytes, failure);
    if (result == NewFileResult::Failed) error = failure.text;
    return result;
}

// The line end that new files get on this system: "\r\n" on Windows, "\n" elsewhere.
const char* NativeLineEnd();

}  // namespace zorvi::platform
