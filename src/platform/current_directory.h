#pragma once
// The process's working directory and the character that separates a path's parts.

#include <optional>
#include <string>

namespace zorvi::platform {

// None when the system cannot tell it, for instance because the directory has been removed.
std::optional<std::string> CurrentDirectory();

// '\\' on Windows, '/' elsewhere.
char PathSeparator();

}  // namespace zorvi::platform
