/*
 * Asks getcwd with a buffer that doubles for as long as ERANGE says the path does not fit; other
 * errors give none.
 */
#include "platform/current_directory.h"

#include <unistd.h>

#include <cerrno>
#include <vector>

namespace zorvi::platform {

std::optional<std::string> CurrentDirectory() {
    std::vector<char> buffer(512);
    for (;;) {
        if (getcwd(buffer.data(), buffer.size()) != nullptr) return std::string(buffer.data());
        if (errno != ERANGE) return std::nullopt;
        buffer.resize(buffer.size() * 2);
    }
}

}  // namespace zorvi::platform
