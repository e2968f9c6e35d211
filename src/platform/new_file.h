#pragma once
// Creating a file under a name that nobody else holds, for files in folders that other users can
// write to: the name is claimed by the creation itself, so nothing planted there beforehand (a
// file, a folder, a link to somewhere else) is ever opened or followed.

#include <string>

namespace zorvi::platform {

enum class NewFileResult {
    Created,  // the file is new and holds bytes
    Taken,    // something of that name already exists; nothing was touched
    Failed,   // the file could not be created or written; error says why
};

// Creates path exclusively and writes bytes into it. On POSIX systems only the owner may read or
// write it; on Windows it takes the permissions of its folder, as other new files do.
// A file that was created but could not be written whole is removed again.
NewFileResult CreateNewFile(const std::string& path, const std::string& bytes, std::string& error);

}  // namespace zorvi::platform
