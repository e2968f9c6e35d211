#pragma once
// Running a launch list at login, in the system's own place for programs that start at login.
//
// Linux: an XDG autostart entry, $XDG_CONFIG_HOME/autostart (else ~/.config/autostart), known as
// ours by a key of its own (autostart/login_entry.h). Windows: a value of
// HKEY_CURRENT_USER\Software\Microsoft\Windows\CurrentVersion\Run, known as ours by a name that
// begins "Zorvi: " and a command that runs a Zorvi.exe with the list. Neither needs an
// administrator.
//
// Lists are known by their canonical path (platform/file_system_style.h): an entry is made for it,
// and an entry runs a list when their canonical paths are the same file, however either was spelt.

#include <string>
#include <vector>

#include "autostart/login_entry.h"

namespace zorvi::system_settings {

using autostart::LoginLogging;

struct LoginEntry {
    std::string list;   // the list's path as the entry holds it
    std::string place;  // the entry's file, or the registry value's name with its key
};

struct LoginChange {
    bool done = false;
    std::string place;  // where the entry is (added) or was (removed)
    std::string error;  // why not, in the user's words with the system's
    std::string list;   // added: the list's path as the entry holds it
};

// The entries of ours, in the order the system gives them.
std::vector<LoginEntry> LoginEntries();

// Sets the list to run at login with this launcher and these logs; an entry of ours for the same
// list is rewritten rather than doubled. listPath is taken absolute.
LoginChange AddLoginEntry(const std::string& launcherPath, const std::string& listPath,
                          const LoginLogging& logging = {});

// Removes every entry of ours that runs the list; not done, with a reason, when there is none.
LoginChange RemoveLoginEntry(const std::string& listPath);

}  // namespace zorvi::system_settings
