/*
 * Reads the /proc link to the running executable.
 */
#include "platform/this_program.h"

#include <limits.h>
#include <unistd.h>

namespace zorvi::platform {

std::string ThisProgramPath() {
    std::string path(PATH_MAX, '\0');
    const ssize_t length = ::readlink("/proc/self/exe", path.data(), path.size());
    // readlink cuts a long path without telling, so a full buffer counts as failure.
    if (length <= 0 || static_cast<std::size_t>(length) >= path.size()) return {};
    path.resize(static_cast<std::size_t>(length));
    return path;
}

}  // namespace zorvi::platform
