#include "editor/qt/window_state_tips.h"

#include <QtGlobal>

namespace zorvi::editor::qt {

bool WaylandWithoutX11(const QString& waylandDisplay, const QString& sessionType,
                       const QString& display) {
    const bool wayland = !waylandDisplay.isEmpty() || sessionType == QLatin1String("wayland");
    return wayland && display.isEmpty();
}

bool WaylandWithoutX11HereAndNow() {
    return WaylandWithoutX11(qEnvironmentVariable("WAYLAND_DISPLAY"),
                             qEnvironmentVariable("XDG_SESSION_TYPE"),
                             qEnvironmentVariable("DISPLAY"));
}

QStringList WindowStateTips(bool waylandWithoutX11) {
    return WindowStateTips(TEditorTexts{}, waylandWithoutX11);
}

QStringList WindowStateTips(const TEditorTexts& texts, bool waylandWithoutX11) {
    const QString normal = QString::fromStdString(texts.WindowTipNormal);
    if (waylandWithoutX11) {
        const QString none = QString::fromStdString(texts.WindowTipNoX11);
        return {normal, none, none, none};
    }
    return {normal, QString::fromStdString(texts.WindowTipMaximized),
            QString::fromStdString(texts.WindowTipMinimized),
            QString::fromStdString(texts.WindowTipHidden)};
}

}  // namespace zorvi::editor::qt
