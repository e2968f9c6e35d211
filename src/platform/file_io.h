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
    FileStamp stamp;        // of the file that was read
};

FileContents ReadWholeFile(const std::string& path);

// Writes bytes into a new file beside path, flushes it to the disk, gives it the mode of the file
// it replaces (or the default mode for a new file) and renames it over path. On failure nothing at
// path has changed and error says which call failed and why.
bool ReplaceFileAtomically(const std::string& path, const std::string& bytes, std::string& error);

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
NewFileResult CreateNewFile(const std::string& path, const std::string& bytes, std::string& error);

// The line end that new files get on this system: "\r\n" on Windows, "\n" elsewhere.
const char* NativeLineEnd();

}  // namespace zorvi::platform
