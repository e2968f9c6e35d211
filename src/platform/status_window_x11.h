#pragma once
// The status window on an X display. It is drawn by a helper process that alone holds the X
// connection, so that nothing X does (a lost server, a request it cannot take) reaches the run.

#include <cstddef>
#include <string>

#include "platform/status_window.h"

namespace zorvi::platform {

// What the launcher sends the helper: one command a message, its first byte telling which.
inline constexpr char kSetTextCommand = 'T';  // followed by the text
inline constexpr char kRaiseCommand = 'R';
// What the helper sends back once, when its window is on the screen.
inline constexpr char kWindowShown = 'S';
// The most bytes of a status line that the window draws; far more than 450 pixels hold.
inline constexpr std::size_t kMostDrawnBytes = 255;

// The helper's whole life: opens the display, shows the window with firstText and tells so on
// commandSocket, then follows the commands until the launcher closes its end; then takes the
// window away. Returns at once when no display can be opened. _NET_WM_PID names ownerPid, the
// launcher, as the window's process. A lost X connection ends the helper process quietly.
void ServeX11StatusWindow(int commandSocket, const std::string& firstText, long ownerPid);

}  // namespace zorvi::platform
