#include "platform/temp_directory.h"

#include <windows.h>

namespace zorvi::platform {

std::string TemporaryDirectory() {
    std::string value(MAX_PATH, '\0');
    for (;;) {
        const DWORD length =
            GetEnvironmentVariableA("TEMP", value.data(), static_cast<DWORD>(value.size()));
        if (length == 0) return "C:";
        // A result larger than the buffer is the size the whole value needs.
        if (length < value.size()) {
            value.resize(length);
            return value;
        }
        value.resize(length);
    }
}

std::string FolderClosedToOthers(const std::string& folder) { return folder; }

}  // namespace zorvi::platform
