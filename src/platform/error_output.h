#pragma once
// Lines for the user about what went wrong, where a program of this system writes them: standard
// error on POSIX systems; on Windows, where the launcher is a program without a console, standard
// error when the caller gave it one, else the console of the program that started it, if any.

#include <string>

namespace zorvi::platform {

// Writes "zorvi: <text>" (Windows: "Zorvi: <text>") and a line end. Says nothing, and changes
// nothing, where there is nowhere to write.
void WriteErrorLine(const std::string& text);

}  // namespace zorvi::platform
