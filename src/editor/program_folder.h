#pragma once
// The working directory that Browse proposes for a chosen program.

#include <string>

namespace zorvi::editor {

// The folder part of path: the text before its last separator. A program in the root keeps the
// separator ("C:\setup.exe" gives "C:\", "/setup" gives "/"): "C:" alone would name the current
// folder of drive C, and the empty text the launcher's own working directory. A path without any
// separator names no folder and gives the empty text.
std::string ProgramFolder(const std::string& path, char separator);

}  // namespace zorvi::editor
