#include "editor/qt/window_state_tips.h"

namespace zorvi::editor::qt {

WindowReach ReachIn(const platform::DesktopSession& session) {
    if (session.kind != platform::SessionKind::Wayland) return WindowReach::Every;
    return session.xDisplay ? WindowReach::XWaylandOnly : WindowReach::None;
}

WindowReach ReachHereAndNow() { return ReachIn(platform::CurrentDesktopSession()); }

QStringList WindowStateTips(WindowReach reach) { return WindowStateTips(TEditorTexts{}, reach); }

QStringList WindowStateTips(const TEditorTexts& texts, WindowReach reach) {
    const QString normal = QString::fromStdString(texts.WindowTipNormal);
    if (reach == WindowReach::None) {
        const QString none = QString::fromStdString(texts.WindowTipNoX11);
        return {normal, none, none, none};
    }
    QStringList tips = {normal, QString::fromStdString(texts.WindowTipMaximized),
                        QString::fromStdString(texts.WindowTipMinimized),
                        QString::fromStdString(texts.WindowTipHidden)};
    if (reach == WindowReach::XWaylandOnly) {
        const QString only = QString::fromStdString(texts.WindowTipXWaylandOnly);
        for (int i = 1; i < tips.size(); ++i) tips[i] += ' ' + only;
    }
    return tips;
}

}  // namespace zorvi::editor::qt
