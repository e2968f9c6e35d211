/*
 * Deletes a file with DeleteFileA, which fails on a read-only file.
 */
#include "platform/remove_file.h"

#include <windows.h>

namespace zorvi::platform {

bool RemoveFile(const std::string& path) { return DeleteFileA(path.c_str()) != 0; }

}  // namespace zorvi::platform
