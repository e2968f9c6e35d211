#pragma once
// Handing a file to the program that the desktop opens files of its kind with.

#include <string>

namespace zorvi::platform {

// Opens file and returns at once, without waiting for the program that opens it; false when no
// program could be started.
// Windows: the shell's "open" verb (ShellExecuteA, show command 9); the file association does the
// rest, and launcher is not used. Linux: xdg-open when the desktop knows a program for launch
// lists (a MIME type is registered for "*.zrv"); otherwise launcher is started directly, with file
// as its one argument, in a session of its own and without a shell.
bool OpenWithDesktop(const std::string& file, const std::string& launcher);

// The path of the launcher installed beside the running program.
std::string LauncherBesideThisProgram();

}  // namespace zorvi::platform
