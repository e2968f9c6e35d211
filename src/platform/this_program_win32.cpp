/*
 * Asks Windows for the executable's path, doubling the buffer from MAX_PATH until it fits.
 */
#include "platform/this_program.h"

#include <windows.h>

namespace zorvi::platform {

std::string ThisProgramPath() {
    std::string path(MAX_PATH, '\0');
    for (;;) {
        const DWORD length =
            GetModuleFileNameA(nullptr, path.data(), static_cast<DWORD>(path.size()));
        if (length == 0) return {};
        // A cut path gives the buffer's full size, so a smaller length means a whole one.
        if (length < path.size()) {
            path.resize(length);
            return path;
        }
        path.resize(path.size() * 2);
    }
}

}  // namespace zorvi::platform
