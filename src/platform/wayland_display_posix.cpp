/*
 * Talks to the compositor through libwayland with poll carrying the deadlines, since the library's
 * own blocking calls have none. One shared step sends queued requests, reads what arrives and runs
 * the listeners. The round trip repeats that step until its sync callback sets a flag, while the
 * dispatch without waiting runs it once with a deadline already reached. The query for a global
 * opens a connection of its own and closes it before returning.
 */
#include "platform/wayland_display_posix.h"

#include <poll.h>
#include <wayland-client.h>

#include <algorithm>
#include <cerrno>
#include <cstdint>
#include <cstring>

namespace zorvi::platform {
namespace {

using Clock = std::chrono::steady_clock;
using std::chrono::milliseconds;

// Waits for the display's descriptor until deadline; false when it did not become ready.
bool AwaitDescriptor(wl_display* display, short events, Clock::time_point deadline) {
    // Past the deadline it still tells what is ready now.
    const auto left =
        std::max<long long>(0, std::chrono::ceil<milliseconds>(deadline - Clock::now()).count());
    pollfd ready{wl_display_get_fd(display), events, 0};
    int answer = 0;
    do {
        answer = poll(&ready, 1, static_cast<int>(left));
    } while (answer < 0 && errno == EINTR);
    return answer > 0 && (ready.revents & events) != 0;
}

enum class Read { Dispatched, NothingYet, Failed };

// Sends what is queued and reads what comes until deadline, then dispatches it.
Read ReadAndDispatch(wl_display* display, Clock::time_point deadline) {
    // Preparing a read fails while events are still queued, so these are dispatched first. Once it
    // succeeds, each way out must read or cancel, or other threads reading this display would wait
    // forever.
    while (wl_display_prepare_read(display) != 0) {
        if (wl_display_dispatch_pending(display) < 0) return Read::Failed;
    }
    // EAGAIN means the socket's buffer is full: wait until it can be written to, then flush the
    // rest.
    while (wl_display_flush(display) < 0) {
        if (errno != EAGAIN) {
            wl_display_cancel_read(display);
            return Read::Failed;
        }
        if (!AwaitDescriptor(display, POLLOUT, deadline)) break;  // sent later
    }
    if (!AwaitDescriptor(display, POLLIN, deadline)) {
        wl_display_cancel_read(display);
        return wl_display_get_error(display) == 0 ? Read::NothingYet : Read::Failed;
    }
    if (wl_display_read_events(display) < 0) return Read::Failed;
    return wl_display_dispatch_pending(display) >= 0 ? Read::Dispatched : Read::Failed;
}

// A round trip's end; the flag is gone once the round trip has been given up.
void Done(void* data, wl_callback* callback, std::uint32_t /*serial*/) {
    if (data != nullptr) *static_cast<bool*>(data) = true;
    wl_callback_destroy(callback);
}
const wl_callback_listener kDoneListener = {Done};

struct Offer {
    const char* interfaceName;
    bool offered = false;
};

void Global(void* data, wl_registry* /*registry*/, std::uint32_t /*name*/, const char* interface,
            std::uint32_t /*version*/) {
    auto* offer = static_cast<Offer*>(data);
    if (std::strcmp(interface, offer->interfaceName) == 0) offer->offered = true;
}
// Must exist though it does nothing: libwayland aborts on an event whose listener entry is null.
void GlobalRemove(void* /*data*/, wl_registry* /*registry*/, std::uint32_t /*name*/) {}
const wl_registry_listener kRegistryListener = {Global, GlobalRemove};

}  // namespace

bool RoundTrip(wl_display* display, milliseconds bound) {
    const Clock::time_point deadline = Clock::now() + bound;
    bool done = false;
    wl_callback* callback = wl_display_sync(display);
    if (callback == nullptr) return false;
    wl_callback_add_listener(callback, &kDoneListener, &done);
    while (!done) {
        const Read read = ReadAndDispatch(display, deadline);
        if (read == Read::Failed || (!done && Clock::now() >= deadline)) {
            // The flag lives on this stack frame, and a late answer would write to it after the
            // return. If done is already set, the callback has been destroyed and must not be
            // touched.
            if (!done) wl_callback_set_user_data(callback, nullptr);
            return false;
        }
    }
    return wl_display_get_error(display) == 0;
}

bool DispatchWaiting(wl_display* display) {
    return ReadAndDispatch(display, Clock::now()) != Read::Failed;
}

bool WaylandOffers(const char* interfaceName) {
    wl_display* display = wl_display_connect(nullptr);
    if (display == nullptr) return false;
    Offer offer{interfaceName};
    wl_registry* registry = wl_display_get_registry(display);
    bool answered = false;
    if (registry != nullptr) {
        wl_registry_add_listener(registry, &kRegistryListener, &offer);
        // One round trip is enough: the compositor handles requests in order, so it announces its
        // globals before it answers the sync.
        answered = RoundTrip(display, milliseconds(1000));
        wl_registry_destroy(registry);
    }
    wl_display_disconnect(display);
    return answered && offer.offered;
}

}  // namespace zorvi::platform
