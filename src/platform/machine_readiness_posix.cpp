#include "platform/machine_readiness.h"

#include "platform/readiness_bus_posix.h"
#include "platform/tray_selection_x11.h"

namespace zorvi::platform {
namespace {

// NetworkManager's NM_STATE_CONNECTED_GLOBAL: a route to the internet, not only to the site.
constexpr std::uint32_t kConnectedGlobal = 70;

}  // namespace

// The StatusNotifierItem tray of KDE Plasma and of the panels that follow it, or the older tray
// of an X desktop: a program that puts an icon in either finds a tray.
Readiness TrayReady() {
    const std::optional<bool> watcher = SessionBusNameOwned("org.kde.StatusNotifierWatcher");
    if (watcher == true) return Readiness::Ready;
    const TraySelection selection = X11TraySelection();
    if (selection == TraySelection::Owned) return Readiness::Ready;
    if (watcher || selection == TraySelection::NotOwned) return Readiness::NotYet;
    return Readiness::CannotTell;
}

Readiness NetworkReady() {
    if (const std::optional<std::uint32_t> state = NetworkManagerState()) {
        return *state == kConnectedGlobal ? Readiness::Ready : Readiness::NotYet;
    }
    return DefaultRouteIn("/proc", "/sys/class/net");
}

Readiness BusNameOwned(const std::string& name) {
    const std::optional<bool> owned = SessionBusNameOwned(name.c_str());
    if (!owned) return Readiness::CannotTell;
    return *owned ? Readiness::Ready : Readiness::NotYet;
}

}  // namespace zorvi::platform
