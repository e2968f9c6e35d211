#pragma once
// Handing a launch list to the launcher, as the editor's Test does.

#include <memory>
#include <string>

namespace zorvi::platform {

// What the launcher told about a list it was given, once it has ended.
struct LauncherReport {
    int exitCode = 0;         // as a shell tells it: 128 + n for a launcher ended by signal n
    std::string errorOutput;  // what it wrote to its standard error; empty when none was caught
};

// A launcher started on a list, looked at without waiting for it.
class LauncherWatch {
public:
    virtual ~LauncherWatch() = default;
    // True once the launcher has ended, with report filled in; returns at once either way.
    virtual bool Ended(LauncherReport& report) = 0;
};

struct ListOpening {
    enum class Outcome {
        Started,
        NoProgramForLists,  // Windows: no program is set up to open the list's file type
        LauncherNotFound,   // Linux: no launcher at the given path nor in PATH; detail is the path
        Failed,             // detail is the system's reason
    };
    Outcome outcome = Outcome::Started;
    std::string detail;
    // Started: the launcher, to learn how the run went; null when the system gives no way.
    std::shared_ptr<LauncherWatch> watch;
};

// Starts the launcher on file and returns at once, without waiting for it; its standard error
// goes into a file of no name that the watch reads when it has ended.
// Windows: launcher when it is a file, with file as its one argument (show command 9); else the
// shell's "open" verb (ShellExecuteExA), and the file association does the rest: the watch then
// learns the exit code alone. Linux: launcher when it is a program, else "zorvi" from PATH, with
// file as its one argument, in a session of its own and without a shell. The desktop's default
// program for the type is never asked: it may be an editor rather than the launcher.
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
