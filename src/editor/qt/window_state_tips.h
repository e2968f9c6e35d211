#pragma once
// What each choice of the window-state group does on the desktop the editor runs on: the launcher
// reaches windows on Linux through X11, which in a Wayland session means the windows of programs
// that run through XWayland, and through sway's IPC or KWin's scripting, where they answer.

#include <QString>
#include <QStringList>

#include "editor/editor_texts.h"
#include "platform/desktop_session.h"

namespace zorvi::editor::qt {

// Whose windows the launcher reaches in a session.
enum class WindowReach {
    Every,  // Windows, an X11 session, a KWin that answers, or no desktop known: nothing to say
    XWaylandOnly,  // a Wayland session with XWayland
    None,          // a Wayland session without X11
    Sway,          // a sway that answers: every window, maximized has no effect
};
WindowReach ReachIn(const platform::DesktopSession& session);
// The same, for the session the editor runs in.
WindowReach ReachHereAndNow();

// One tip per choice, in the group's order: norm, max, min, hide.
QStringList WindowStateTips(WindowReach reach);
// The same in the words of a language file.
QStringList WindowStateTips(const TEditorTexts& texts, WindowReach reach);

}  // namespace zorvi::editor::qt
