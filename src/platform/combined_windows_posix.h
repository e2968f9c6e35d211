#pragma once
// A compositor's windows with those of its XWayland display beside them, as one source for the
// watch. The compositor lists every window, but may not know which process an X program's window
// belongs to (KWin knows only what the program itself says, and many X programs say nothing); the
// X display knows it from the X server. The compositor's windows come first, so where both know a
// window's program the compositor's word wins; an X window it cannot place is found on X11.

#include <memory>

#include "platform/window_watch_posix.h"

namespace zorvi::platform {

// The X display is optional: where it cannot be reached, or goes away, the compositor's windows
// alone are told. The compositor going away is the source going away.
std::unique_ptr<WindowSource> CompositorWithXWayland(std::unique_ptr<WindowSource> compositor,
                                                     std::unique_ptr<WindowSource> xDisplay);

}  // namespace zorvi::platform
