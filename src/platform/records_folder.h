#pragma once
// The user's folder of the records that runs keep, and the few file operations that keeping
// them needs: folders made, a folder's contents listed.

#include <cstdint>
#include <optional>
#include <string>
#include <vector>

namespace zorvi::platform {

// $XDG_STATE_HOME/zorvi/runs, or ~/.local/state/zorvi/runs (Linux); %LOCALAPPDATA%\Zorvi\runs
// (Windows). None, with why set, when the user has no such folder (no home is known). The
// folder is not made here.
std::optional<std::string> RunRecordsFolder(std::string& why);

// Makes the folder and each missing one above it; on POSIX systems those it makes are for the
// owner only. False, with error set to the call, the path and the system's words.
bool MakeFolders(const std::string& path, std::string& error);

struct FolderItem {
    std::string name;
    bool isFolder = false;
    std::uint64_t size = 0;  // of a regular file
};

// What the folder holds, links not followed; empty when it cannot be read. Sorted by name.
std::vector<FolderItem> FolderItems(const std::string& path);

}  // namespace zorvi::platform
