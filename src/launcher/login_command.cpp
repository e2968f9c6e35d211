/*
 * Carries out the login actions: it lists the entries, or makes the named list's path absolute and
 * has LoginLists add or remove it. Adding changes the login settings only after the list has
 * proved readable and has something to run, and a log file's path is known. Failures are reported
 * and end with kExitSomethingFailed, except an unreadable current directory, which has its own
 * code. Success ends with 0.
 */
#include "launcher/login_command.h"

#include "launcher/list_check.h"
#include "launcher/run_messages.h"
#include "platform/printable_text.h"

namespace zorvi::launcher {
namespace {

// The separator picks the system's rules. The length tests come first so that no character past
// the end is read. A drive counts only with a slash of either kind after its colon.
bool IsAbsolute(std::string_view path, char separator) {
    if (separator == '/') return !path.empty() && path.front() == '/';
    // Windows: a drive's root (C:\ or C:/) or a share (\\server\share).
    const bool drive = path.size() >= 3 && path[1] == ':' && (path[2] == '\\' || path[2] == '/');
    const bool share = path.size() >= 2 && (path[0] == '\\' || path[0] == '/') &&
                       (path[1] == '\\' || path[1] == '/');
    return drive || share;
}

LauncherEnd Failed(UserOutput& output, const std::string& text) {
    output.ReportProblem(text);
    return {kExitSomethingFailed, std::nullopt};
}

}  // namespace

// None is returned only for a relative path whose current directory cannot be read. The text is
// joined as it stands, without resolving "." or "..".
std::optional<std::string> AbsoluteListPath(std::string_view listText, LaunchFiles& files) {
    const char separator = files.PathSeparator();
    if (IsAbsolute(listText, separator)) return std::string(listText);
    const std::optional<std::string> folder = files.CurrentDirectory();
    if (!folder) return std::nullopt;
    std::string path = *folder;
    // A root folder already ends in the separator: "/" and "a" give "/a", not "//a".
    if (path.empty() || path.back() != separator) path += separator;
    return path + std::string(listText);
}

namespace {

LauncherEnd ListLoginEntries(LoginLists& login, UserOutput& output) {
    const std::vector<system_settings::LoginEntry> entries = login.LoginEntries();
    std::string text = entries.empty() ? "No list runs at login.\n" : "";
    // One line each, whatever an entry written by hand holds.
    for (const system_settings::LoginEntry& entry : entries) {
        text += platform::PrintableText(entry.list) + "\n   runs at login, set in " +
                platform::PrintableText(entry.place) + "\n";
    }
    output.ShowText(text);
    return {};
}

LauncherEnd AddLoginEntry(const LauncherCommand& command, const std::string& path,
                          LaunchFiles& files, LoginLists& login, UserOutput& output,
                          const ListOpener& open, const std::string& windowsHint) {
    // A list that cannot be read now, or that starts nothing, would fail at every login, unseen.
    if (const platform::ReadCheck check = files.CheckReadable(path);
        check.problem != platform::ReadProblem::None) {
        return Failed(output, UnreadableListText(path, check));
    }
    // The opened list lives only until this call is done; the reason returned is a string of its
    // own.
    if (const std::optional<std::string> nothing = NothingToRun(*open(path))) {
        return Failed(output, path + " is not set to run at login: " + *nothing);
    }
    system_settings::LoginLogging logging;
    logging.systemLog = command.systemLog;
    if (command.logFile) {
        // Made absolute because a run at login need not start in the folder this command was given
        // in.
        logging.logFile = AbsoluteListPath(*command.logFile, files);
        if (!logging.logFile) {
            output.ReportProblem("the current folder cannot be read, so the log file " +
                                 *command.logFile + " cannot be found in it: give its whole path");
            return {kExitNoCurrentDirectory, std::nullopt};
        }
    }
    const system_settings::LoginChange change = login.AddLoginEntry(path, logging);
    if (!change.done) {
        return Failed(output, path + " cannot be set to run at login: " + change.error);
    }
    // The list as the login settings name it is preferred; the path stands in when they give none.
    std::string text = (change.list.empty() ? path : change.list) +
                       " now runs at every login (set in " + change.place + ").\n";
    if (logging.logFile)
        text += "Each run at login writes its steps to " + *logging.logFile + ".\n";
    if (logging.systemLog) text += "Each run at login writes its steps to the system log.\n";
    if (!windowsHint.empty()) {
        text +=
            "For the runs to wait for windows and set window states here, " + windowsHint + ".\n";
    }
    output.ShowText(text);
    return {};
}

}  // namespace

LauncherEnd RunLoginCommand(const LauncherCommand& command, LaunchFiles& files, LoginLists& login,
                            UserOutput& output, const ListOpener& open,
                            const std::string& windowsHint) {
    // Comes before the path is worked out, since this action names no list and must work even
    // without a readable current directory.
    if (command.action == LauncherCommand::Action::LoginList) {
        return ListLoginEntries(login, output);
    }
    const std::optional<std::string> path = AbsoluteListPath(command.list, files);
    if (!path) {
        output.ReportProblem("the current folder cannot be read, so the list " + command.list +
                             " cannot be found in it: give its whole path");
        return {kExitNoCurrentDirectory, std::nullopt};
    }
    if (command.action == LauncherCommand::Action::LoginAdd) {
        return AddLoginEntry(command, *path, files, login, output, open, windowsHint);
    }
    // Every action other than LoginList and LoginAdd gets here, so callers must pass login actions
    // only. The list is not opened or checked, so one that has since been deleted can still be
    // taken out.
    const system_settings::LoginChange change = login.RemoveLoginEntry(*path);
    if (!change.done) return Failed(output, change.error);
    output.ShowText(*path + " no longer runs at login (" + change.place + " removed).\n");
    return {};
}

}  // namespace zorvi::launcher
