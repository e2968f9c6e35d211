#pragma once
// The programs that the desktop starts at login by itself (XDG Autostart), read from its entries
// for a launch list to take them over.

#include <functional>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

namespace zorvi::autostart {

// One entry file as found: its folder, its file name, its text, and whether the folder is the
// user's own.
struct AutostartFile {
    std::string folder;
    std::string name;
    std::string text;
    bool user = false;
};

struct AutostartProgram {
    std::string name;        // the entry's Name, else its file name without .desktop
    std::string program;     // the Exec program, found: a whole path
    std::string directory;   // the entry's Path; empty: none
    std::string params;      // Exec's arguments, as a list's params (platform::JoinParams)
    std::string file;        // the entry's file, as folder/name
    bool userEntry = false;  // from the user's own folder (else the system's)
    // The entry's own name, as the startup settings know it: its file's name, or its Run value's.
    std::string entryName;
};

struct SkippedEntry {
    std::string file;
    std::string reason;
};

struct AutostartScan {
    std::vector<AutostartProgram> programs;  // in file-name order
    std::vector<SkippedEntry> skipped;       // what is not started at login, and why
};

struct DesktopContext {
    std::vector<std::string> currentDesktops;  // XDG_CURRENT_DESKTOP's names
    // A program's whole path as a login would start it (a bare name found along PATH), when it is
    // there and may be run; none otherwise.
    std::function<std::optional<std::string>(std::string_view program)> findProgram;
};

// files: the user's folder's entries first, then each system folder's in order of importance,
// as desktops order them at login. An entry of a more important folder hides the
// entries of the same file name in the others. Each entry is read as GLib reads it for the
// session managers that start it (DesktopEntry, ExecLineWords), and passed over, with the reason,
// when the desktop does not start it: GLib cannot read it, it is no application, hidden
// (Hidden=true or 1), turned off (X-GNOME-Autostart-enabled other than true or 1), not for this
// desktop (OnlyShowIn, NotShowIn, in GLib's order), its TryExec or its program cannot be found,
// its Exec is missing, not UTF-8 or cannot be split, or it is ours (it runs a launch list). Also
// passed over: what belongs to the session rather than to the user (an autostart phase before the
// applications, a system entry kept out of the menus with NoDisplay, the accessibility and
// settings services, the user folders' update), an entry for a terminal when there is no
// x-terminal-emulator (else the program runs in it, with -e), and one whose program, arguments or
// folder hold a line break, which a list cannot hold.
AutostartScan ScanAutostart(const std::vector<AutostartFile>& files, const DesktopContext& context);

// A program that a list starts already: its section, program and parameters.
struct ListedProgram {
    std::string section;
    std::string program;
    std::string params;
};

// Moves the programs that the list starts already, with the same parameters, to the skipped
// ones, so that a second import adds nothing twice.
void PassOverListed(AutostartScan& scan, const std::vector<ListedProgram>& listed);

// XDG_CURRENT_DESKTOP's names: "ubuntu:GNOME" is "ubuntu" and "GNOME".
std::vector<std::string> DesktopNames(std::string_view currentDesktop);

// Section names for programs taken into a list that has the names taken already: each program's
// name with what a section name or `order` cannot hold made harmless (a comma, brackets, blanks
// at either end), then made unique among the others without regard to ASCII case, "config"
// included, by " 2", " 3"... Control characters become blanks.
std::vector<std::string> SectionNamesFor(const std::vector<std::string>& names,
                                         const std::vector<std::string>& taken);

}  // namespace zorvi::autostart
