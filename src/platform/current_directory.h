#pragma once
// The process's working directory.

#include <optional>
#include <string>

namespace zorvi::platform {

// None when the system cannot tell it, for instance because the directory has been removed.
std::optional<std::string> CurrentDirectory();

}  // namespace zorvi::platform
