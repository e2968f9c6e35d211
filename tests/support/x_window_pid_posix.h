#pragma once
// Which process a top-level X window belongs to, as the window itself says (_NET_WM_PID).

#include <X11/Xlib.h>

namespace zorvi::test {

// The process id in the window's _NET_WM_PID property; 0 when the window sets none.
long WindowPid(Display* display, Window window);

}  // namespace zorvi::test
