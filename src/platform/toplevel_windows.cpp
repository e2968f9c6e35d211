/*
 * Follows the compositor's windows over the wlr foreign toplevel protocol and asks it to maximize
 * or minimize them. Connect comes first: it binds the manager and gathers the windows already
 * there. After that TakeNews dispatches events, whose callbacks fill the Toplevel entries and set
 * changed_; Look clears that mark, drops closed entries and reports the described ones. PutState
 * queues requests that Flush sends, and Holds tells what the compositor has since reported.
 */
#include "platform/toplevel_windows.h"

#include <wayland-client.h>
#include <wlr-foreign-toplevel-management-unstable-v1-client-protocol.h>

#include <time.h>
#include <unistd.h>

#include <cerrno>
#include <chrono>
#include <cstdint>
#include <cstring>
#include <list>
#include <string>

#include "platform/wayland_display_posix.h"

namespace zorvi::platform {
namespace {

using std::chrono::milliseconds;

// How long the compositor may take to answer before it counts as gone.
constexpr milliseconds kAnswerBound{5000};
// The protocol's first version has all the watch needs (later ones add fullscreen, parents).
constexpr std::uint32_t kVersion = 1;

// Now, in the clock ticks since boot in which /proc tells a process's start.
unsigned long long TicksSinceBoot() {
    // This clock also counts time spent suspended, as the start times in /proc do. At 100 ticks a
    // second, 12.345 s gives 1200 + 34 = 1234, the fraction rounded down.
    timespec now{};
    clock_gettime(CLOCK_BOOTTIME, &now);
    const auto ticksPerSecond = static_cast<unsigned long long>(sysconf(_SC_CLK_TCK));
    return static_cast<unsigned long long>(now.tv_sec) * ticksPerSecond +
           static_cast<unsigned long long>(now.tv_nsec) * ticksPerSecond / 1'000'000'000ULL;
}

class ToplevelWindows;

// One window as the events describe it. They write the pending fields, and HandleDone takes these
// over together, so Look and Holds do not see half an update.
struct Toplevel {
    ToplevelWindows* owner;
    zwlr_foreign_toplevel_handle_v1* handle;
    std::uint64_t id;
    std::string appId = {};
    std::string pendingAppId = {};
    bool maximized = false;
    bool minimized = false;
    bool pendingMaximized = false;
    bool pendingMinimized = false;
    bool described = false;  // its first details are complete
    // Only a mark: the handle and the entry live on until Look or the destructor removes them.
    bool closed = false;
    // When it came, in ticks since boot; 0 for those there before the watch looked, whose time
    // is not known.
    unsigned long long cameAt = 0;
};

class ToplevelWindows final : public WindowSource {
public:
    ToplevelWindows() = default;
    // The display goes last, as destroying the other objects still uses its connection. The null
    // checks cover a Connect that failed halfway.
    ~ToplevelWindows() override {
        for (Toplevel& toplevel : toplevels_) {
            zwlr_foreign_toplevel_handle_v1_destroy(toplevel.handle);
        }
        if (manager_ != nullptr) zwlr_foreign_toplevel_manager_v1_destroy(manager_);
        if (registry_ != nullptr) wl_registry_destroy(registry_);
        if (display_ != nullptr) wl_display_disconnect(display_);
    }
    ToplevelWindows(const ToplevelWindows&) = delete;
    ToplevelWindows& operator=(const ToplevelWindows&) = delete;

    bool Connect() override {
        display_ = wl_display_connect(nullptr);
        if (display_ == nullptr) return false;
        registry_ = wl_display_get_registry(display_);
        if (registry_ == nullptr) return false;
        wl_registry_add_listener(registry_, &kRegistryListener, this);
        // The first round trip brings the globals, and Global binds the manager during it. Where
        // the compositor does not offer the protocol, manager_ stays null and Connect fails.
        if (!RoundTrip(display_, kAnswerBound) || manager_ == nullptr) return false;
        // The windows there already are told at once, before the second round trip ends.
        if (!RoundTrip(display_, kAnswerBound)) return false;
        // Windows told from here on are new, so NewToplevel gives them a time of arrival.
        listed_ = true;
        return true;
    }

    int NewsDescriptor() const override { return Lost() ? -1 : wl_display_get_fd(display_); }

    bool TakeNews() override {
        if (!DispatchWaiting(display_)) lost_ = true;
        // changed_ stays set until Look, so news that was not looked at is told again by the next
        // call.
        return changed_ && !Lost();
    }

    WindowLook Look() override {
        changed_ = false;
        WindowLook look;
        look.managed = true;
        for (auto toplevel = toplevels_.begin(); toplevel != toplevels_.end();) {
            if (toplevel->closed) {
                // The handle goes before its entry, because its listener holds the entry's
                // address. Erasing from a list leaves the addresses of the other entries valid.
                zwlr_foreign_toplevel_handle_v1_destroy(toplevel->handle);
                toplevel = toplevels_.erase(toplevel);
                continue;
            }
            // A window still waiting for its first HandleDone is left out; that call sets
            // changed_, so a later Look picks it up.
            if (toplevel->described) {
                // The 0 is in the place of the process, which this protocol does not tell; the app
                // id and the time of arrival go along instead.
                look.windows.push_back({toplevel->id, 0, toplevel->appId, toplevel->cameAt});
            }
            ++toplevel;
        }
        return look;
    }

    // The protocol has no state that keeps a window off the task bar: hidden is minimized.
    void PutState(std::uint64_t window, WindowState state) override {
        for (Toplevel& toplevel : toplevels_) {
            // A closed window can still be in the list until the next Look, and gets no more
            // requests.
            if (toplevel.id != window || toplevel.closed) continue;
            if (state == WindowState::Maximized) {
                zwlr_foreign_toplevel_handle_v1_set_maximized(toplevel.handle);
            } else if (state == WindowState::Minimized || state == WindowState::Hidden) {
                zwlr_foreign_toplevel_handle_v1_set_minimized(toplevel.handle);
            }
        }
    }

    bool TellsStates() const override { return true; }

    // Answers from the last state the compositor completed with HandleDone, not from what PutState
    // asked for. An unknown or closed window holds no state.
    bool Holds(std::uint64_t window, WindowState state) const override {
        for (const Toplevel& toplevel : toplevels_) {
            if (toplevel.id != window || toplevel.closed) continue;
            // Hidden is answered as minimized, matching what PutState asks for it.
            return state == WindowState::Maximized ? toplevel.maximized : toplevel.minimized;
        }
        return false;
    }

    void Flush() override {
        // EAGAIN means that the socket is full for now: the rest stays in the library's buffer for
        // a later flush, so the connection is not lost.
        if (wl_display_flush(display_) < 0 && errno != EAGAIN) lost_ = true;
    }

    // A finished manager counts as lost too, since it announces no more windows even while the
    // display itself still works.
    bool Lost() const override {
        return lost_ || finished_ || (display_ != nullptr && wl_display_get_error(display_) != 0);
    }

private:
    static void Global(void* data, wl_registry* registry, std::uint32_t name, const char* interface,
                       std::uint32_t version) {
        auto* self = static_cast<ToplevelWindows*>(data);
        // The first manager announced is kept; binding a second would list each window twice.
        if (self->manager_ != nullptr || std::strcmp(interface, kToplevelManager) != 0) return;
        // Binding a higher version than the compositor announces is a protocol error, hence the
        // smaller of the two.
        self->manager_ = static_cast<zwlr_foreign_toplevel_manager_v1*>(
            wl_registry_bind(registry, name, &zwlr_foreign_toplevel_manager_v1_interface,
                             version < kVersion ? version : kVersion));
        zwlr_foreign_toplevel_manager_v1_add_listener(self->manager_, &kManagerListener, self);
    }
    static void GlobalRemove(void* /*data*/, wl_registry* /*registry*/, std::uint32_t /*name*/) {}

    static void NewToplevel(void* data, zwlr_foreign_toplevel_manager_v1* /*manager*/,
                            zwlr_foreign_toplevel_handle_v1* handle) {
        auto* self = static_cast<ToplevelWindows*>(data);
        // Ids count up from 1 and are not reused, so an old id cannot come to mean a newer window.
        Toplevel& toplevel = self->toplevels_.emplace_back(Toplevel{self, handle, ++self->lastId});
        if (self->listed_) toplevel.cameAt = TicksSinceBoot();
        // Added within the callback, before the handle's own events are dispatched, so that its
        // first details are not missed.
        zwlr_foreign_toplevel_handle_v1_add_listener(handle, &kHandleListener, &toplevel);
    }
    static void Finished(void* data, zwlr_foreign_toplevel_manager_v1* /*manager*/) {
        static_cast<ToplevelWindows*>(data)->finished_ = true;
    }

    static void Title(void* /*data*/, zwlr_foreign_toplevel_handle_v1* /*handle*/,
                      const char* /*title*/) {}
    static void AppId(void* data, zwlr_foreign_toplevel_handle_v1* /*handle*/, const char* appId) {
        static_cast<Toplevel*>(data)->pendingAppId = appId != nullptr ? appId : "";
    }
    static void Output(void* /*data*/, zwlr_foreign_toplevel_handle_v1* /*handle*/,
                       wl_output* /*output*/) {}
    static void State(void* data, zwlr_foreign_toplevel_handle_v1* /*handle*/, wl_array* states) {
        auto* toplevel = static_cast<Toplevel*>(data);
        // The array carries the whole set of states, not a change to it, so a state missing from
        // it has ended. An empty array clears both.
        toplevel->pendingMaximized = toplevel->pendingMinimized = false;
        const auto* state = static_cast<const std::uint32_t*>(states->data);
        for (std::size_t i = 0; i < states->size / sizeof *state; ++i) {
            if (state[i] == ZWLR_FOREIGN_TOPLEVEL_HANDLE_V1_STATE_MAXIMIZED) {
                toplevel->pendingMaximized = true;
            } else if (state[i] == ZWLR_FOREIGN_TOPLEVEL_HANDLE_V1_STATE_MINIMIZED) {
                toplevel->pendingMinimized = true;
            }
        }
    }
    static void HandleDone(void* data, zwlr_foreign_toplevel_handle_v1* /*handle*/) {
        auto* toplevel = static_cast<Toplevel*>(data);
        // Compared before the copy below, which would hide the difference. A change of state alone
        // is no news: it alters neither the list of windows nor their app ids, and Holds reads it
        // directly.
        if (!toplevel->described || toplevel->appId != toplevel->pendingAppId) {
            toplevel->owner->changed_ = true;
        }
        toplevel->described = true;
        toplevel->appId = toplevel->pendingAppId;
        toplevel->maximized = toplevel->pendingMaximized;
        toplevel->minimized = toplevel->pendingMinimized;
    }
    static void Closed(void* data, zwlr_foreign_toplevel_handle_v1* /*handle*/) {
        auto* toplevel = static_cast<Toplevel*>(data);
        toplevel->closed = true;
        // Set even for a window that was never described, so that a Look follows and frees its
        // entry.
        toplevel->owner->changed_ = true;
    }

    static constexpr wl_registry_listener kRegistryListener = {Global, GlobalRemove};
    static constexpr zwlr_foreign_toplevel_manager_v1_listener kManagerListener = {NewToplevel,
                                                                                   Finished};
    // The entries stand in the protocol's order of events; Output serves both entering and leaving
    // an output. Events of later versions do not come on an object bound at version 1.
    static constexpr zwlr_foreign_toplevel_handle_v1_listener kHandleListener = {
        Title, AppId, Output, Output, State, HandleDone, Closed};

    wl_display* display_ = nullptr;
    wl_registry* registry_ = nullptr;
    zwlr_foreign_toplevel_manager_v1* manager_ = nullptr;
    // A list: each window's listener holds its address.
    std::list<Toplevel> toplevels_;
    std::uint64_t lastId = 0;
    bool listed_ = false;  // the windows there before the watch have been told
    bool changed_ = false;
    bool finished_ = false;
    bool lost_ = false;
};

}  // namespace

std::unique_ptr<WindowSource> ToplevelWindowSource() { return std::make_unique<ToplevelWindows>(); }

}  // namespace zorvi::platform
