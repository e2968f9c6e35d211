/*
 * Deletes a name with unlink, which removes a symbolic link itself, not its target.
 */
#include "platform/remove_file.h"

#include <unistd.h>

namespace zorvi::platform {

bool RemoveFile(const std::string& path) { return unlink(path.c_str()) == 0; }

}  // namespace zorvi::platform
