#include "platform/program_windows.h"

#include <cstdlib>

#include "platform/combined_windows_posix.h"
#include "platform/desktop_session.h"
#include "platform/gnome_windows.h"
#include "platform/kwin_windows.h"
#include "platform/sway_windows.h"
#include "platform/toplevel_windows.h"
#include "platform/x11_windows.h"

namespace zorvi::platform {

// The compositor's own word is taken first: it knows every window, also those of programs that
// run through XWayland, and it alone can say what a state does there (sway refuses an X
// program's request to be minimized). KDE Plasma is asked through KWin's scripting, GNOME through
// Zorvi's Shell extension, other wlroots compositors through the protocol of their task bars.
std::unique_ptr<ProgramWindows> OpenProgramWindows() {
    const DesktopSession session = CurrentDesktopSession();
    StatesWithoutEffect withoutEffect;
    for (const WindowState state :
         {WindowState::Maximized, WindowState::Minimized, WindowState::Hidden}) {
        std::string why = WindowStateIn(session, state).noEffect;
        if (!why.empty()) withoutEffect.emplace(state, std::move(why));
    }
    if (session.compositorAnswers && session.compositor == Compositor::Sway) {
        if (auto windows = WatchWindows(SwayWindowSource(std::getenv("SWAYSOCK")), withoutEffect)) {
            return windows;
        }
    }
    // KWin and the task bars' protocol may not tell which program an XWayland window is of, and
    // GNOME may lack its own word for some; the X display beside them tells it.
    const auto withXWayland = [&session](std::unique_ptr<WindowSource> compositor) {
        return session.xDisplay ? CompositorWithXWayland(std::move(compositor), X11WindowSource())
                                : std::move(compositor);
    };
    if (session.compositorAnswers && session.compositor == Compositor::KWin) {
        if (auto windows = WatchWindows(withXWayland(KWinWindowSource()))) return windows;
    }
    if (session.compositorAnswers && session.compositor == Compositor::GnomeShell) {
        if (auto windows = WatchWindows(withXWayland(GnomeWindowSource()))) return windows;
    }
    if (session.toplevelControl) {
        if (auto windows = WatchWindows(withXWayland(ToplevelWindowSource()), withoutEffect)) {
            return windows;
        }
    }
    const char* display = std::getenv("DISPLAY");
    if (display == nullptr || *display == '\0') return nullptr;
    return WatchWindows(X11WindowSource());
}

}  // namespace zorvi::platform
