/*
 * Works out from environment values which kind of session and compositor is running, and turns
 * that into texts about what can be done with windows there. ClassifySession fills in the kind,
 * the compositor and the names, but not compositorAnswers or toplevelControl; the later functions
 * read both, so they must be set before those are asked. The compositor's own interface takes
 * precedence over toplevelControl, which counts only when that interface does not answer.
 */
#include "platform/desktop_session.h"

#include <algorithm>
#include <cctype>
#include <string_view>

namespace zorvi::platform {
namespace {

bool IsSet(const std::optional<std::string>& value) { return value && !value->empty(); }

bool SameWord(std::string_view a, std::string_view b) {
    // The sizes must be compared first, since std::equal takes its length from a alone and would
    // read past a shorter b.
    return a.size() == b.size() &&
           std::equal(a.begin(), a.end(), b.begin(), [](unsigned char x, unsigned char y) {
               // The lambda takes unsigned char because std::tolower is undefined for negative
               // values other than EOF.
               return std::tolower(x) == std::tolower(y);
           });
}

bool DesktopIs(const std::string& desktops, std::string_view name) {
    return DesktopNamed(desktops, name);
}

// The first match wins, and a compositor's own variable counts as much as its name: with
// swaySocket set the answer is Sway even if the desktop calls itself GNOME.
Compositor CompositorOf(const SessionEnvironment& environment, const std::string& desktop) {
    if (IsSet(environment.swaySocket) || DesktopIs(desktop, "sway")) return Compositor::Sway;
    if (IsSet(environment.hyprlandInstance) || DesktopIs(desktop, "Hyprland")) {
        return Compositor::Hyprland;
    }
    if (DesktopIs(desktop, "KDE")) return Compositor::KWin;
    // Phosh names GNOME too, but its compositor is phoc, of wlroots.
    if (DesktopIs(desktop, "Phosh")) return Compositor::Unknown;
    if (DesktopIs(desktop, "GNOME")) return Compositor::GnomeShell;
    return Compositor::Unknown;
}

}  // namespace

bool DesktopNamed(std::string_view desktops, std::string_view name) {
    std::size_t start = 0;
    for (;;) {
        const std::size_t end = desktops.find(':', start);
        // For "ubuntu:GNOME" and the name "gnome", the first round compares "ubuntu" (0 to 6), the
        // second starts at 7 and matches "GNOME", case aside. Whole parts are compared, so
        // "GNOME-Classic" alone would not match.
        const std::string_view part =
            desktops.substr(start, end == std::string_view::npos ? end : end - start);
        if (!part.empty() && SameWord(part, name)) return true;
        if (end == std::string_view::npos) return false;
        start = end + 1;
    }
}

DesktopSession ClassifySession(const SessionEnvironment& environment) {
    DesktopSession session;
    session.desktop = environment.currentDesktop.value_or("");
    session.xDisplay = IsSet(environment.display);
    const std::string type = environment.sessionType.value_or("");
    // Wayland is tested before X11 because a Wayland session commonly has an X display too,
    // through Xwayland. The type alone is enough when the display variable is unset or empty.
    if (IsSet(environment.waylandDisplay) || SameWord(type, "wayland")) {
        session.kind = SessionKind::Wayland;
        session.compositor = CompositorOf(environment, session.desktop);
    } else if (session.xDisplay || SameWord(type, "x11")) {
        session.kind = SessionKind::X11;
    }
    return session;
}

std::string DesktopName(const DesktopSession& session) {
    switch (session.compositor) {
        case Compositor::Sway: return "sway";
        case Compositor::Hyprland: return "Hyprland";
        case Compositor::KWin: return "KDE Plasma";
        case Compositor::GnomeShell: return "GNOME";
        case Compositor::Unknown: break;
    }
    // The first of the session's names is its own ("labwc:wlroots").
    const std::string first = session.desktop.substr(0, session.desktop.find(':'));
    // Empty when the desktop was not given or its text starts with a colon.
    if (!first.empty()) return first;
    return "this desktop";
}

namespace {

// Asks for the kind as well, so an X11 session never passes, whatever its other fields hold.
bool Answers(const DesktopSession& session, Compositor compositor) {
    return session.kind == SessionKind::Wayland && session.compositor == compositor &&
           session.compositorAnswers;
}

}  // namespace

std::string WindowsHint(const DesktopSession& session) {
    // The hint is for GNOME on Wayland alone, and goes away once the compositor answers.
    if (session.kind != SessionKind::Wayland || session.compositor != Compositor::GnomeShell ||
        session.compositorAnswers) {
        return {};
    }
    return "turn on Zorvi's GNOME Shell extension: gnome-extensions enable " +
           std::string(kGnomeExtensionModern) + " (GNOME 45 and later) or " +
           kGnomeExtensionLegacy + " (GNOME 43 and 44), then log in again";
}

// Only where no interface of the compositor's own answers.
bool ToplevelsOnly(const DesktopSession& session) {
    return session.kind == SessionKind::Wayland && !session.compositorAnswers &&
           session.toplevelControl;
}

// Gives the desktop's name when its windows cannot be seen, and an empty text when they can or the
// session is not Wayland.
std::string UnseenDesktop(const DesktopSession& session) {
    if (session.kind != SessionKind::Wayland || Answers(session, Compositor::Sway) ||
        Answers(session, Compositor::KWin) || Answers(session, Compositor::GnomeShell) ||
        ToplevelsOnly(session)) {
        return {};
    }
    return DesktopName(session);
}

std::string WindowMatching(const DesktopSession& session) {
    if (!ToplevelsOnly(session)) return {};
    return DesktopName(session) +
           " does not tell a window's process: the window is known by its app id, which must "
           "name the program's file, and by coming after the start";
}

// The first text says why a state cannot be had, the second what happens in its place; both empty
// means nothing to say. The order matters: sway reached through toplevelControl alone must return
// before the general Hidden case, which would promise a minimized window that sway does not give.
StateInSession WindowStateIn(const DesktopSession& session, WindowState state) {
    if (Answers(session, Compositor::GnomeShell) && state == WindowState::Hidden) {
        return {"", "minimized: GNOME has no task bar to keep it off"};
    }
    if (ToplevelsOnly(session) && session.compositor == Compositor::Sway) {
        // sway offers its windows to task bars but ignores their requests to change them.
        if (state == WindowState::Maximized) {
            return {"sway tiles its windows and has no maximized state", ""};
        }
        if (state == WindowState::Minimized || state == WindowState::Hidden) {
            return {
                "sway has no minimized state, and its scratchpad is reached only through its "
                "IPC socket, which SWAYSOCK does not name here",
                ""};
        }
        return {};
    }
    if (ToplevelsOnly(session) && state == WindowState::Hidden) {
        return {"", "minimized: the compositor gives no way to keep a window off its task bar"};
    }
    // From here on sway answers over its own interface, so minimized and hidden windows can go to
    // the scratchpad; other sessions have nothing to add.
    if (!Answers(session, Compositor::Sway)) return {};
    switch (state) {
        case WindowState::Maximized:
            return {"sway tiles its windows and has no maximized state", ""};
        case WindowState::Minimized:
        case WindowState::Hidden:
            return {"",
                    "moved to sway's scratchpad, from where \"scratchpad show\" brings it back"};
        case WindowState::Normal: break;
    }
    return {};
}

}  // namespace zorvi::platform
