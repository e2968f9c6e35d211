#pragma once
// What follows the program's own name on its command line.

#include <string>

namespace zorvi::platform {

// Windows: the raw command line after the program's name and the blanks that follow it, quotation
// marks and all. Elsewhere: the arguments joined by one blank.
std::string CommandTail(int argc, char** argv);

}  // namespace zorvi::platform
