#pragma once
// Text for the user where a program of this system writes it: standard output and standard error
// on POSIX systems. On Windows, where the launcher is a program without a console, the handles its
// caller gave it when there are any, else the console of the program that started it, if any.

#include <string>

namespace zorvi::platform {

// Writes "zorvi: <text>" (Windows: "Zorvi: <text>") and a line end to standard error. Says
// nothing, and changes nothing, where there is nowhere to write.
void WriteErrorLine(const std::string& text);

// Writes text, lines ended by "\n", to standard output. Windows, with nowhere to write: shown in a
// message box, since whoever asked for it (by a shortcut, say) expects to see it.
void WriteOutputText(const std::string& text);

}  // namespace zorvi::platform
