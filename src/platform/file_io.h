#pragma once
// Whole-file reading and atomic replacement, for the INI store.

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

// The line end that new files get on this system: "\r\n" on Windows, "\n" elsewhere.
const char* NativeLineEnd();

}  // namespace zorvi::platform
