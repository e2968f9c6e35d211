#pragma once
// Making the desktop open launch lists with the launcher under test, for the test run through the
// editor.

#include <string>

namespace zorvi::integration {

// Windows: the ".zrv" association of the shell's "open" verb, launcher %1 (as an installer would
// set it). Linux: a desktop with no type for launch lists, so the editor starts the launcher
// beside it directly; dataHome is a folder for the (empty) desktop data.
void OpenLaunchListsWith(const std::string& launcher, const std::string& dataHome);

}  // namespace zorvi::integration
