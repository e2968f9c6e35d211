#include "platform/temp_directory.h"

#include <cstdlib>

namespace zorvi::platform {

std::string TemporaryDirectory() {
    for (const char* name : {"TEMP", "TMPDIR"}) {
        const char* value = std::getenv(name);
        if (value && *value) return value;
    }
    return "/tmp";
}

}  // namespace zorvi::platform
