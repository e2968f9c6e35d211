#pragma once
// Which desktop session the launcher runs in, and so whether it can see its programs' windows.
// The classification is plain C++ over the session's environment; each system reads its own.

#include <optional>
#include <string>
#include <string_view>

#include "platform/process.h"

namespace zorvi::platform {

enum class SessionKind {
    Windows,
    X11,
    Wayland,
    NoDesktop,  // neither: a console or a service without a display
};

// The Wayland compositors that the launcher tells apart.
enum class Compositor { Unknown, Sway, Hyprland, KWin, GnomeShell };

struct DesktopSession {
    SessionKind kind = SessionKind::NoDesktop;
    Compositor compositor = Compositor::Unknown;  // in a Wayland session
    std::string desktop = {};                     // XDG_CURRENT_DESKTOP as the session sets it
    bool xDisplay = false;                        // DISPLAY names a display (XWayland on Wayland)
    // The compositor answers on its own interface, through which the launcher sees its windows.
    bool compositorAnswers = false;
    // Where it does not: the compositor offers its windows to task bars (the foreign-toplevel
    // management protocol of wlroots compositors), which name no process.
    bool toplevelControl = false;
};

// The variables that tell the session, each as set; nullopt where unset.
struct SessionEnvironment {
    std::optional<std::string> sessionType = {};       // XDG_SESSION_TYPE
    std::optional<std::string> waylandDisplay = {};    // WAYLAND_DISPLAY
    std::optional<std::string> display = {};           // DISPLAY
    std::optional<std::string> currentDesktop = {};    // XDG_CURRENT_DESKTOP
    std::optional<std::string> swaySocket = {};        // SWAYSOCK
    std::optional<std::string> hyprlandInstance = {};  // HYPRLAND_INSTANCE_SIGNATURE
};

// A Wayland session is one with a Wayland display, or one that says it is Wayland; an X11 session
// one with an X display that is not Wayland's. The compositor is known by its own socket's
// variable (sway, Hyprland) or by the desktop's name (KDE, GNOME).
DesktopSession ClassifySession(const SessionEnvironment& environment);

// Whether name is one of the desktop's names in XDG_CURRENT_DESKTOP's form, a list split by colons
// ("ubuntu:GNOME"), in any case.
bool DesktopNamed(std::string_view desktops, std::string_view name);

// This process's session; on Windows always SessionKind::Windows. On Linux the compositor is
// asked whether it answers where the launcher can speak to it (sway's IPC socket, KWin's name on
// the session bus, that of Zorvi's GNOME Shell extension).
DesktopSession CurrentDesktopSession();

// The desktop as its users name it: "sway", "Hyprland", "KDE Plasma", "GNOME", otherwise the
// first of the session's own names for it, otherwise "this desktop".
std::string DesktopName(const DesktopSession& session);

// The desktop whose programs' windows the launcher cannot all see, by the name its users know;
// empty where it sees them all (Windows, an X11 session, a sway, KWin or GNOME Shell with Zorvi's
// extension that answers, a compositor that offers its windows to task bars). In another Wayland
// session it sees only the windows of programs that run through XWayland, and cannot tell those
// from the others before a window comes.
std::string UnseenDesktop(const DesktopSession& session);

// How the launcher knows a program's window where the session does not tell the window's
// process: empty where it does.
std::string WindowMatching(const DesktopSession& session);

// Zorvi's GNOME Shell extension, in the form of GNOME 45 and later and in that of 43 and 44.
constexpr const char* kGnomeExtensionModern = "zorvi-windows@zorvi";
constexpr const char* kGnomeExtensionLegacy = "zorvi-windows-legacy@zorvi";

// What the user can do so that the launcher sees the session's windows; empty where there is
// nothing to do. In GNOME: turn on Zorvi's extension.
std::string WindowsHint(const DesktopSession& session);

// What a window state does in a session whose compositor the launcher speaks to, beyond what the
// state's name says: why it has no effect there, or how it is done there. Both empty elsewhere.
struct StateInSession {
    std::string noEffect = {};  // "sway tiles its windows and has no maximized state"
    std::string how = {};       // "moved to sway's scratchpad ..."
};
StateInSession WindowStateIn(const DesktopSession& session, WindowState state);

}  // namespace zorvi::platform
