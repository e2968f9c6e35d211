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
    const QString normal = QStringLiteral("The program shows its first window as it chooses.");
    if (waylandWithoutX11) {
        const QString none = QStringLiteral(
            "No effect in this session: it runs Wayland without X11, and the launcher reaches "
            "windows through X11 only.");
        return {normal, none, none, none};
    }
    return {
        normal,
        QStringLiteral("Once the program has shown its first window, the launcher asks the "
                       "window manager to maximize it."),
        QStringLiteral("Once the program has shown its first window, the launcher asks the "
                       "window manager to minimize it."),
        QStringLiteral("Once the program has shown its first window, the launcher minimizes it "
                       "and keeps it off the task bar: X11 has no hidden window that could be "
                       "brought back."),
    };
}

}  // namespace zorvi::editor::qt
