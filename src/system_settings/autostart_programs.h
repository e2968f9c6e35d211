#pragma once
// The programs that the desktop starts at login by itself, for a launch list to take them over.
//
// Linux: the XDG autostart entries of $XDG_CONFIG_HOME/autostart (else ~/.config/autostart) and of
// each $XDG_CONFIG_DIRS/autostart (else /etc/xdg/autostart), read as autostart/autostart_import.h
// says, for the desktops of XDG_CURRENT_DESKTOP, programs found along PATH. Windows: the values of
// the Run keys of the current user and of the machine, and the shortcuts in the user's and the
// common Startup folders.

#include "autostart/autostart_import.h"

namespace zorvi::system_settings {

autostart::AutostartScan AutostartPrograms();

struct TurnedOff {
    bool done = false;
    std::string error;  // why not, in the user's words
};

// Turns one of those entries off the way the desktop's own startup settings do, so that they can
// turn it on again. Linux: the user's own entry gets X-GNOME-Autostart-enabled=false; a system
// entry is hidden by a copy of it in the user's folder with Hidden=true. Windows: an entry of the
// current user is marked off under Explorer\StartupApproved; the machine's entries are not the
// user's to turn off.
TurnedOff TurnOffAutostartEntry(const autostart::AutostartProgram& entry);

}  // namespace zorvi::system_settings
