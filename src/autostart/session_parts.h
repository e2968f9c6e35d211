#pragma once
// The autostart entries that belong to the desktop session rather than to its user: a launch list
// should neither start them nor have them turned off.

#include <optional>
#include <string>
#include <string_view>

#include "autostart/desktop_entry.h"

namespace zorvi::autostart {

// Why the entry is a part of the session, or none: an autostart phase before the applications
// (X-GNOME-Autostart-Phase other than Applications, X-KDE-autostart-phase 0 or 1), a system entry
// kept out of the menus (NoDisplay=true), or a program of the session (the accessibility service,
// the settings services, the user folders' update). program: the Exec program, found.
std::optional<std::string> SessionPart(const DesktopEntry& entry, bool userEntry,
                                       std::string_view program);

}  // namespace zorvi::autostart
