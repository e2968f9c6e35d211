#pragma once
// Handing a launch list to the launcher, as the editor's Test does.

#include <string>

namespace zorvi::platform {

struct ListOpening {
    enum class Outcome {
        Started,
        NoProgramForLists,  // Windows: no program is set up to open the list's file type
        LauncherNotFound,   // Linux: no launcher at the given path nor in PATH; detail is the path
        Failed,             // detail is the system's reason
    };
    Outcome outcome = Outcome::Started;
    std::string detail;
};

// Starts the launcher on file and returns at once, without waiting for it.
// Windows: the shell's "open" verb (ShellExecuteA, show command 9); the file association does the
// rest, and launcher is not used. Linux: launcher when it is a program, else "zorvi" from PATH,
// with file as its one argument, in a session of its own and without a shell. The desktop's
// default program for the type is never asked: it may be an editor rather than the launcher.
ListOpening OpenLaunchList(const std::string& file, const std::string& launcher);

// The path of the launcher installed beside the running program.
std::string LauncherBesideThisProgram();

struct LoginLauncher {
    std::string path;   // absolute; empty when there is none
    std::string error;  // why there is none, in the user's words
};

// The launcher that a login entry should run, as OpenLaunchList would pick it for launcher.
// Linux: launcher when it is a program, else "zorvi" from PATH, made absolute, since the desktop
// runs the entry from a folder and with a PATH of its own. Windows: launcher as it is; the entry
// names it, and the system gives no other place to look.
LoginLauncher FindLoginLauncher(const std::string& launcher);

}  // namespace zorvi::platform
