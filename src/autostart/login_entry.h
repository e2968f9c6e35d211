#pragma once
// The autostart entry that runs a launch list at login (XDG Autostart), as the launcher writes it
// and recognises it again, the name under which both systems show an entry of ours, and the
// launcher as a Windows command names it.

#include <optional>
#include <string>
#include <string_view>
#include <vector>

namespace zorvi::autostart {

// The key that marks an entry as one of ours, with the list it runs: an entry is never taken for
// ours by its name alone.
inline constexpr std::string_view kListKey = "X-Zorvi-List";

// The logs that the run at login writes, as --log and --syslog ask for them.
struct LoginLogging {
    std::optional<std::string> logFile;  // an absolute path
    bool systemLog = false;
};

// The launcher's arguments in an entry: --keep-record, the logging options, then the list.
std::vector<std::string> LoginArguments(std::string_view listPath, const LoginLogging& logging);

// The name that shows an entry: "Zorvi: ", the list's file name and, in brackets, its folder,
// so that lists of one name in different folders differ. same: a number from 2 on, for a name
// that something else already has; it follows in brackets of its own.
std::string LoginEntryName(std::string_view listPath, int same = 1);

// Why an entry could not start the list as it is named under every login runner (GLib's,
// openbox's, dex): a path that is not UTF-8, holds a control character, or one of " ` $ \ %,
// which the runners read in different ways. None when the entry would work.
std::optional<std::string> LoginEntryProblem(std::string_view launcherPath,
                                             std::string_view listPath,
                                             const LoginLogging& logging = {});

// The whole file: the launcher at its path running the list at its absolute path, enabled, with a
// Name and a Comment that name the list, and TryExec the launcher, so that desktops pass over the
// entry once the launcher is gone.
std::string LoginEntryText(std::string_view launcherPath, std::string_view listPath,
                           const LoginLogging& logging = {});

// The list that an entry of ours runs; none for any other entry.
std::optional<std::string> ListOfLoginEntry(std::string_view entryText);

// The file name for a list's entry: "zorvi-" and the list's name without its extension, with
// every character but ASCII letters, digits, '-' and '_' made '_' and at most kMaxFileStem of
// them; then ".desktop". same: a number from 2 on, for a name that another entry already has.
inline constexpr std::size_t kMaxFileStem = 64;
std::string LoginEntryFileName(std::string_view listPath, int same = 1);

// Whether a Windows command's program is the launcher: its file name, after the last \ or /, is
// zorvi.exe in any letter case. C:\Tools\myzorvi.exe is another program.
bool IsWindowsLauncher(std::string_view program);

}  // namespace zorvi::autostart
