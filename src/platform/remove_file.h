#pragma once
// Deleting one file.

#include <string>

namespace zorvi::platform {

// Returns false when the file could not be deleted.
bool RemoveFile(const std::string& path);

}  // namespace zorvi::platform
