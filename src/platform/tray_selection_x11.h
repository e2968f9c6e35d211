#pragma once
// Whether the X display's system tray selection has an owner: the tray of an X desktop (and of
// XWayland's, where a desktop serves both).

namespace zorvi::platform {

enum class TraySelection {
    Owned,
    NotOwned,
    NoDisplay,  // no DISPLAY, no server there, or one that does not answer within a second
};

TraySelection X11TraySelection();

}  // namespace zorvi::platform
