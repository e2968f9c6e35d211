/*
 * Adds the desktop's login programs to a launch list and tells the user what came of it. The
 * list's path is made absolute and checked first; then the desktop is scanned, programs already
 * listed are passed over, and the rest are appended and saved with one Commit. A problem on the
 * way ends the command with an exit code, and otherwise a single text built from the parts is
 * shown at the end.
 */
#include "launcher/import_command.h"

#include "autostart/list_append.h"
#include "launcher/login_command.h"
#include "launcher/run_messages.h"
#include "list_format/file_keys.h"
#include "profile/profile_file.h"

namespace zorvi::launcher {
namespace {

// What the list starts already, so that a second import adds nothing twice.
std::vector<autostart::ListedProgram> ListedPrograms(ProfileFile& list) {
    std::vector<autostart::ListedProgram> listed;
    list_format::FileKeys keys(list);
    for (const std::string& section : list.SectionNames()) {
        // Each section goes in whatever its disabled flag says, so a program that is turned off in
        // the list still counts as listed.
        const list_format::ListEntry entry = list_format::ReadListEntry(keys, section);
        listed.push_back({section, entry.Program, entry.Params});
    }
    return listed;
}

}  // namespace

LauncherEnd RunImportCommand(const LauncherCommand& command, LaunchFiles& files,
                             AutostartSource& desktop, UserOutput& output) {
    const std::optional<std::string> path = AbsoluteListPath(command.list, files);
    if (!path) {
        output.ReportProblem("the current folder cannot be read, so the list " + command.list +
                             " cannot be found in it: give its whole path");
        return {kExitNoCurrentDirectory, std::nullopt};
    }
    // A list that is there must be readable; a missing one is made.
    if (const platform::ReadCheck check = files.CheckReadable(*path);
        check.problem != platform::ReadProblem::None &&
        check.problem != platform::ReadProblem::Missing) {
        output.ReportProblem(UnreadableListText(*path, check));
        return {kExitSomethingFailed, std::nullopt};
    }

    autostart::AutostartScan scan = desktop.AutostartPrograms();
    ProfileFile list(*path);
    // Has to come before the test for an empty scan and before AppendPrograms, or programs of an
    // earlier import would be added again.
    autostart::PassOverListed(scan, ListedPrograms(list));
    std::string text;
    if (scan.programs.empty()) {
        text = "The desktop starts no program at login that could be added; " + *path +
               " is left as it is.\n";
    } else {
        // names[i] is the section made for scan.programs[i]; the loop below relies on both having
        // the same order.
        const std::vector<std::string> names = autostart::AppendPrograms(list, scan.programs);
        // The text about added programs is built only after the save has worked, so a failed save
        // shows the problem alone.
        if (!list.Commit()) {
            output.ReportProblem(*path + " cannot be saved: " + list.LastError());
            return {kExitSomethingFailed, std::nullopt};
        }
        text = "Added to " + *path + ":\n";
        for (std::size_t i = 0; i < names.size(); ++i) {
            text += "[" + names[i] + "] " + scan.programs[i].program + "\n   from " +
                    scan.programs[i].file + "\n";
        }
    }
    // Told whether or not something was added, so the user also learns the reasons when the list
    // stays as it is.
    if (!scan.skipped.empty()) {
        text += "Not added:\n";
        for (const autostart::SkippedEntry& entry : scan.skipped) {
            text += entry.file + ": " + entry.reason + "\n";
        }
    }
    // With nothing added there is nothing new that could start twice, so the notice is left out.
    if (!scan.programs.empty()) {
        text +=
            "The desktop's own entries are left as they are: turn them off in its startup "
            "settings, or these programs start twice.\n";
    }
    output.ShowText(text);
    return {};
}

}  // namespace zorvi::launcher
