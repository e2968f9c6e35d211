#pragma once
// The programs that the desktop starts at login by itself, for a launch list to take them over.
//
// Linux: the XDG autostart entries of $XDG_CONFIG_HOME/autostart (else ~/.config/autostart) and of
// each $XDG_CONFIG_DIRS/autostart (else /etc/xdg/autostart), read as autostart/autostart_import.h
// says, for the desktops of XDG_CURRENT_DESKTOP, programs found along PATH. Windows: the values of
// the Run keys of the current user and of the machine, and the shortcuts in the user's and the
// common Startup folders.

#include "autostart/autostart_import.h"

namespace zorvi::platform {

autostart::AutostartScan AutostartPrograms();

}  // namespace zorvi::platform
