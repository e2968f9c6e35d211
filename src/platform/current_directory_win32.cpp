#include "platform/current_directory.h"

#include <windows.h>

#include <vector>

namespace zorvi::platform {

std::optional<std::string> CurrentDirectory() {
    // The first call tells the size the text needs; the directory may change in between, so the
    // second call's answer is checked against the room given.
    for (int attempt = 0; attempt < 3; ++attempt) {
        const DWORD needed = GetCurrentDirectoryA(0, nullptr);
        if (needed == 0) return std::nullopt;
        std::vector<char> buffer(needed);
        const DWORD length = GetCurrentDirectoryA(needed, buffer.data());
        if (length == 0) return std::nullopt;
        if (length < needed) return std::string(buffer.data(), length);
    }
    return std::nullopt;
}

}  // namespace zorvi::platform
