#pragma once
// Where the running program's file is.

#include <string>

namespace zorvi::platform {

// The running program's own file, as an absolute path; empty when the system does not tell.
std::string ThisProgramPath();

}  // namespace zorvi::platform
