// Lists the compositor's top-level windows as its task bars see them, one line each: the app id
// and the states "maximized", "minimized" it has. For the tests that read back what the launcher
// asked of a wlroots compositor.
#include <wayland-client.h>
#include <wlr-foreign-toplevel-management-unstable-v1-client-protocol.h>

#include <cstdint>
#include <cstdio>
#include <cstring>
#include <list>
#include <string>

namespace test_toplevel_list_posix {
namespace {

// One window as its events have described it so far. Its address is the data pointer of the
// handle's listener, so it must stay in place while events are dispatched.
struct Toplevel {
    zwlr_foreign_toplevel_handle_v1* handle = nullptr;
    std::string appId;
    bool maximized = false;
    bool minimized = false;
};

struct Listing {
    zwlr_foreign_toplevel_manager_v1* manager = nullptr;
    // A list, because adding to it leaves the earlier elements where they are; a vector could move
    // them and leave the listeners with dangling pointers.
    std::list<Toplevel> toplevels;
};

// The empty handlers are needed: libwayland aborts the program when an event arrives whose
// listener entry is null.
void OnTitle(void*, zwlr_foreign_toplevel_handle_v1*, const char*) {}
void OnAppId(void* data, zwlr_foreign_toplevel_handle_v1*, const char* appId) {
    static_cast<Toplevel*>(data)->appId = appId;
}
void OnOutput(void*, zwlr_foreign_toplevel_handle_v1*, wl_output*) {}
void OnState(void* data, zwlr_foreign_toplevel_handle_v1*, wl_array* states) {
    auto* toplevel = static_cast<Toplevel*>(data);
    // Each state event carries the full set of states, so the flags start from false; otherwise a
    // state that has ended would stay set.
    toplevel->maximized = toplevel->minimized = false;
    const auto* state = static_cast<const std::uint32_t*>(states->data);
    // The array's size is in bytes: 8 bytes hold two states of 4 bytes each.
    for (std::size_t i = 0; i < states->size / sizeof *state; ++i) {
        if (state[i] == ZWLR_FOREIGN_TOPLEVEL_HANDLE_V1_STATE_MAXIMIZED) toplevel->maximized = true;
        if (state[i] == ZWLR_FOREIGN_TOPLEVEL_HANDLE_V1_STATE_MINIMIZED) toplevel->minimized = true;
    }
}
void OnDone(void*, zwlr_foreign_toplevel_handle_v1*) {}
void OnClosed(void*, zwlr_foreign_toplevel_handle_v1*) {}
// The entries follow the order of the protocol's events; OnOutput stands twice, for entering and
// for leaving an output.
const zwlr_foreign_toplevel_handle_v1_listener kHandle = {OnTitle, OnAppId, OnOutput, OnOutput,
                                                          OnState, OnDone,  OnClosed};

void OnToplevel(void* data, zwlr_foreign_toplevel_manager_v1*,
                zwlr_foreign_toplevel_handle_v1* handle) {
    Toplevel& toplevel = static_cast<Listing*>(data)->toplevels.emplace_back();
    toplevel.handle = handle;
    // Attached while the event that announces the handle is being handled, so that the handle's
    // own events, which come after it, find the listener in place.
    zwlr_foreign_toplevel_handle_v1_add_listener(handle, &kHandle, &toplevel);
}
void OnFinished(void*, zwlr_foreign_toplevel_manager_v1*) {}
const zwlr_foreign_toplevel_manager_v1_listener kManager = {OnToplevel, OnFinished};

void OnGlobal(void* data, wl_registry* registry, std::uint32_t name, const char* interface,
              std::uint32_t) {
    if (std::strcmp(interface, zwlr_foreign_toplevel_manager_v1_interface.name) != 0) return;
    auto* listing = static_cast<Listing*>(data);
    // Bound at version 1, so the compositor sends only the events of that version, and these are
    // the ones that kHandle fills in.
    listing->manager = static_cast<zwlr_foreign_toplevel_manager_v1*>(
        wl_registry_bind(registry, name, &zwlr_foreign_toplevel_manager_v1_interface, 1));
    zwlr_foreign_toplevel_manager_v1_add_listener(listing->manager, &kManager, listing);
}
void OnGlobalRemove(void*, wl_registry*, std::uint32_t) {}
const wl_registry_listener kRegistry = {OnGlobal, OnGlobalRemove};

}  // namespace
}  // namespace test_toplevel_list_posix

using namespace test_toplevel_list_posix;

int main() {
    wl_display* display = wl_display_connect(nullptr);
    if (display == nullptr) {
        std::fprintf(stderr, "zorvi_toplevel_list: no Wayland display\n");
        return 1;
    }
    Listing listing;
    wl_registry* registry = wl_display_get_registry(display);
    wl_registry_add_listener(registry, &kRegistry, &listing);
    // The first round trip delivers the registry's globals, and OnGlobal binds the manager during
    // it.
    wl_display_roundtrip(display);
    if (listing.manager == nullptr) {
        std::fprintf(stderr, "zorvi_toplevel_list: the compositor offers no toplevel manager\n");
        wl_registry_destroy(registry);
        wl_display_disconnect(display);
        return 1;
    }
    // The bind request went out only after the globals had arrived, so the windows and their first
    // states need a second round trip.
    wl_display_roundtrip(display);
    for (const Toplevel& toplevel : listing.toplevels) {
        // A maximized window with the app id "foot" prints "foot maximized"; one with neither
        // state prints the app id alone.
        std::printf("%s%s%s\n", toplevel.appId.c_str(), toplevel.maximized ? " maximized" : "",
                    toplevel.minimized ? " minimized" : "");
    }
    // Everything given back, for the sanitizers' leak check at the end.
    std::fflush(stdout);
    // The proxies go before the disconnect, which frees the display they belong to.
    for (const Toplevel& toplevel : listing.toplevels) {
        zwlr_foreign_toplevel_handle_v1_destroy(toplevel.handle);
    }
    zwlr_foreign_toplevel_manager_v1_destroy(listing.manager);
    wl_registry_destroy(registry);
    wl_display_disconnect(display);
    return 0;
}
