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
        // Phosh names GNOME as well, but its compositor is phoc, of wlroots.
        {"Phosh",
         {.waylandDisplay = "wayland-0", .currentDesktop = "Phosh:GNOME"},
         SessionKind::Wayland,
         Compositor::Unknown,
         "Phosh",
         "Phosh"},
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

// sway's windows are seen only when sway answers on its socket; then maximized is the one state
// it has no use for, and the others go to its scratchpad.
TEST(DesktopSession, ASwayThatAnswersShowsEveryWindowAndTellsWhatEachStateDoes) {
    const DesktopSession answering = {.kind = SessionKind::Wayland,
                                      .compositor = Compositor::Sway,
                                      .desktop = "sway",
                                      .xDisplay = true,
                                      .compositorAnswers = true};
    DesktopSession silent = answering;
    silent.compositorAnswers = false;
    DesktopSession otherAnswering = answering;
    otherAnswering.compositor = Compositor::Hyprland;
    DesktopSession kwin = answering;
    kwin.compositor = Compositor::KWin;
    EXPECT_EQ(UnseenDesktop(answering), "");
    EXPECT_EQ(UnseenDesktop(silent), "sway");
    EXPECT_EQ(UnseenDesktop(otherAnswering), "Hyprland");
    EXPECT_EQ(UnseenDesktop(kwin), "");
    kwin.compositorAnswers = false;
    EXPECT_EQ(UnseenDesktop(kwin), "KDE Plasma");

    const struct {
        WindowState state;
        bool noEffect;
        bool how;
    } cases[] = {{WindowState::Normal, false, false},
                 {WindowState::Maximized, true, false},
                 {WindowState::Minimized, false, true},
                 {WindowState::Hidden, false, true}};
    for (const auto& c : cases) {
        const StateInSession inSway = WindowStateIn(answering, c.state);
        EXPECT_EQ(!inSway.noEffect.empty(), c.noEffect) << static_cast<int>(c.state);
        EXPECT_EQ(!inSway.how.empty(), c.how) << static_cast<int>(c.state);
        const StateInSession unreached = WindowStateIn(silent, c.state);
        EXPECT_TRUE(unreached.noEffect.empty() && unreached.how.empty());
    }
    EXPECT_NE(WindowStateIn(answering, WindowState::Hidden).how.find("scratchpad"),
              std::string::npos);
}

// GNOME's windows are seen through Zorvi's Shell extension alone; where it does not answer, the
// user is told how to turn it on.
TEST(DesktopSession, GnomeSeesEveryWindowThroughTheExtensionAndSaysHowToTurnItOn) {
    DesktopSession gnome = {.kind = SessionKind::Wayland,
                            .compositor = Compositor::GnomeShell,
                            .desktop = "GNOME",
                            .xDisplay = true};
    EXPECT_EQ(UnseenDesktop(gnome), "GNOME");
    EXPECT_NE(WindowsHint(gnome).find("gnome-extensions enable zorvi-windows@zorvi"),
              std::string::npos);
    EXPECT_NE(WindowsHint(gnome).find("zorvi-windows-legacy@zorvi (GNOME 43 and 44)"),
              std::string::npos);
    EXPECT_TRUE(WindowStateIn(gnome, WindowState::Hidden).how.empty());

    gnome.compositorAnswers = true;
    EXPECT_EQ(UnseenDesktop(gnome), "");
    EXPECT_EQ(WindowsHint(gnome), "");
    EXPECT_NE(WindowStateIn(gnome, WindowState::Hidden).how.find("minimized"), std::string::npos);
    EXPECT_TRUE(WindowStateIn(gnome, WindowState::Maximized).how.empty());

    // Nothing to turn on elsewhere.
    EXPECT_EQ(WindowsHint({.kind = SessionKind::X11, .desktop = "GNOME", .xDisplay = true}), "");
    EXPECT_EQ(WindowsHint({.kind = SessionKind::Wayland, .compositor = Compositor::KWin}), "");
}

// A compositor that offers its windows to task bars (wlroots' protocol) shows every window, but
// names no process: the check says how a window is known; hidden is minimized there; sway, when
// its IPC socket is not known, ignores the requests to change a window and is said to.
TEST(DesktopSession, ACompositorOfTaskBarsShowsEveryWindowKnownByItsAppId) {
    const DesktopSession labwc = {
        .kind = SessionKind::Wayland, .desktop = "labwc:wlroots", .toplevelControl = true};
    EXPECT_EQ(UnseenDesktop(labwc), "");
    EXPECT_NE(WindowMatching(labwc).find("labwc does not tell a window's process"),
              std::string::npos);
    EXPECT_NE(WindowMatching(labwc).find("app id"), std::string::npos);
    EXPECT_TRUE(WindowStateIn(labwc, WindowState::Maximized).noEffect.empty());
    EXPECT_TRUE(WindowStateIn(labwc, WindowState::Minimized).how.empty());
    EXPECT_NE(WindowStateIn(labwc, WindowState::Hidden).how.find("minimized"), std::string::npos);

    DesktopSession swayWithoutSocket = labwc;
    swayWithoutSocket.compositor = Compositor::Sway;
    for (const WindowState state :
         {WindowState::Maximized, WindowState::Minimized, WindowState::Hidden}) {
        EXPECT_FALSE(WindowStateIn(swayWithoutSocket, state).noEffect.empty())
            << static_cast<int>(state);
    }
    EXPECT_NE(WindowStateIn(swayWithoutSocket, WindowState::Minimized).noEffect.find("SWAYSOCK"),
              std::string::npos);

    // Where the compositor's own interface answers, it tells the windows' processes.
    DesktopSession swayAnswering = swayWithoutSocket;
    swayAnswering.compositorAnswers = true;
    EXPECT_EQ(WindowMatching(swayAnswering), "");
    EXPECT_EQ(WindowMatching({.kind = SessionKind::X11, .toplevelControl = true}), "");
    DesktopSession without = labwc;
    without.toplevelControl = false;
    EXPECT_EQ(UnseenDesktop(without), "labwc");
    EXPECT_EQ(WindowMatching(without), "");
}

}  // namespace
}  // namespace zorvi::platform::test_desktop_session
