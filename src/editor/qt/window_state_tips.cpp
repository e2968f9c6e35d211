/*
 * Works out from the session's kind, its compositor and its X display how far window control
 * reaches, then turns that reach into four tips. ReachIn tests the compositors first and falls
 * back on the X display, and the tip for the normal state is the same for every reach.
 */
#include "editor/qt/window_state_tips.h"

namespace zorvi::editor::qt {

WindowReach ReachIn(const platform::DesktopSession& session) {
    if (session.kind != platform::SessionKind::Wayland) return WindowReach::Every;
    // A sway that does not answer fails this test and both later ones, so only the X display
    // decides for it.
    if (session.compositorAnswers && session.compositor == platform::Compositor::Sway) {
        return WindowReach::Sway;
    }
    if (session.compositorAnswers && (session.compositor == platform::Compositor::KWin ||
                                      session.compositor == platform::Compositor::GnomeShell)) {
        return WindowReach::Every;
    }
    // Other wlroots compositors through their task bars' protocol; sway ignores its requests.
    if (session.toplevelControl && session.compositor != platform::Compositor::Sway) {
        return WindowReach::Every;
    }
    return session.xDisplay ? WindowReach::XWaylandOnly : WindowReach::None;
}

WindowReach ReachHereAndNow() { return ReachIn(platform::CurrentDesktopSession()); }

// Default-constructed texts supply the wording here.
QStringList WindowStateTips(WindowReach reach) { return WindowStateTips(TEditorTexts{}, reach); }

QStringList WindowStateTips(const TEditorTexts& texts, WindowReach reach) {
    const QString normal = QString::fromStdString(texts.WindowTipNormal);
    if (reach == WindowReach::Sway) {
        const QString scratchpad = QString::fromStdString(texts.WindowTipSwayScratchpad);
        // Minimized and hidden share one tip, as both are described by the scratchpad text.
        return {normal, QString::fromStdString(texts.WindowTipSwayMaximized), scratchpad,
                scratchpad};
    }
    if (reach == WindowReach::None) {
        const QString none = QString::fromStdString(texts.WindowTipNoX11);
        return {normal, none, none, none};
    }
    QStringList tips = {normal, QString::fromStdString(texts.WindowTipMaximized),
                        QString::fromStdString(texts.WindowTipMinimized),
                        QString::fromStdString(texts.WindowTipHidden)};
    if (reach == WindowReach::XWaylandOnly) {
        const QString only = QString::fromStdString(texts.WindowTipXWaylandOnly);
        // Starts at 1 to leave the normal tip alone; the remark follows each of the other three
        // after a blank.
        for (int i = 1; i < tips.size(); ++i) tips[i] += ' ' + only;
    }
    return tips;
}

}  // namespace zorvi::editor::qt
