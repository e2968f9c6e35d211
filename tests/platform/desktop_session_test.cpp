// Which session the launcher runs in, told from the session's environment as desktops set it.
#include <gtest/gtest.h>

#include "platform/desktop_session.h"

namespace zorvi::platform::test_desktop_session {
namespace {

TEST(DesktopSession, TheSessionAndItsCompositorAreToldFromTheEnvironment) {
    const struct {
        const char* name;
        SessionEnvironment environment;
        SessionKind kind;
        Compositor compositor;
        const char* desktopName;
        const char* unseen;  // what UnseenDesktop names; empty where every window is seen
    } cases[] = {
        {"an X11 session",
         {.sessionType = "x11", .display = ":0", .currentDesktop = "XFCE"},
         SessionKind::X11,
         Compositor::Unknown,
         "XFCE",
         ""},
        {"an X display alone (startx, ssh -X)",
         {.display = ":1"},
         SessionKind::X11,
         Compositor::Unknown,
         "this desktop",
         ""},
        {"GNOME on Wayland with XWayland",
         {.sessionType = "wayland",
          .waylandDisplay = "wayland-0",
          .display = ":0",
          .currentDesktop = "ubuntu:GNOME"},
         SessionKind::Wayland,
         Compositor::GnomeShell,
         "GNOME",
         "GNOME"},
        {"Plasma on Wayland",
         {.sessionType = "wayland", .waylandDisplay = "wayland-0", .currentDesktop = "KDE"},
         SessionKind::Wayland,
         Compositor::KWin,
         "KDE Plasma",
         "KDE Plasma"},
        {"sway known by its socket",
         {.waylandDisplay = "wayland-1", .swaySocket = "/run/user/1000/sway-ipc.sock"},
         SessionKind::Wayland,
         Compositor::Sway,
         "sway",
         "sway"},
        {"Hyprland known by its instance",
         {.waylandDisplay = "wayland-1", .hyprlandInstance = "v0.41_1700000000"},
         SessionKind::Wayland,
         Compositor::Hyprland,
         "Hyprland",
         "Hyprland"},
        // A Wayland display wins over an X11 session type that a display manager left behind,
        // as the programs started will speak Wayland.
        {"a Wayland display under a stale session type",
         {.sessionType = "x11",
          .waylandDisplay = "wayland-0",
          .display = ":0",
          .currentDesktop = "labwc:wlroots"},
         SessionKind::Wayland,
         Compositor::Unknown,
         "labwc",
         "labwc"},
        {"a session type alone, case as given",
         {.sessionType = "Wayland"},
         SessionKind::Wayland,
         Compositor::Unknown,
         "this desktop",
         "this desktop"},
        {"empty variables count as unset",
         {.sessionType = "", .waylandDisplay = "", .display = "", .swaySocket = ""},
         SessionKind::NoDesktop,
         Compositor::Unknown,
         "this desktop",
         ""},
        {"a console",
         {.sessionType = "tty"},
         SessionKind::NoDesktop,
         Compositor::Unknown,
         "this desktop",
         ""},
        {"a desktop name only in part",
         {.waylandDisplay = "w", .currentDesktop = "GNOME-Flashback"},
         SessionKind::Wayland,
         Compositor::Unknown,
         "GNOME-Flashback",
         "GNOME-Flashback"},
    };
    for (const auto& c : cases) {
        const DesktopSession session = ClassifySession(c.environment);
        EXPECT_EQ(session.kind, c.kind) << c.name;
        EXPECT_EQ(session.compositor, c.compositor) << c.name;
        EXPECT_EQ(DesktopName(session), c.desktopName) << c.name;
        EXPECT_EQ(UnseenDesktop(session), c.unseen) << c.name;
    }
}

TEST(DesktopSession, WindowsSeesEveryWindow) {
    EXPECT_EQ(UnseenDesktop({.kind = SessionKind::Windows}), "");
}

}  // namespace
}  // namespace zorvi::platform::test_desktop_session
