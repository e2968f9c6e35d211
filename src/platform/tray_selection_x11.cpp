#include "platform/tray_selection_x11.h"

#include <poll.h>
#include <xcb/xcb.h>
#include <xcb/xcbext.h>

#include <atomic>
#include <chrono>
#include <condition_variable>
#include <cstdint>
#include <cstdlib>
#include <memory>
#include <mutex>
#include <string>
#include <system_error>
#include <thread>

namespace zorvi::platform {
namespace {

using Clock = std::chrono::steady_clock;
using std::chrono::milliseconds;

// The launcher asks a few times a second: a server that is stopped or hangs must not hold it up.
constexpr milliseconds kAnswerBound{1000};

struct Connecting {
    std::mutex mutex;
    std::condition_variable done;
    bool finished = false;
    bool abandoned = false;
    xcb_connection_t* connection = nullptr;
    int screen = 0;
};

// A connection that has not come within the bound is left to its thread, which closes it if it
// ever comes; until then no other is tried, so a hung server costs one thread, not one per call.
std::atomic<bool> connectionHangs{false};

struct Disconnect {
    void operator()(xcb_connection_t* connection) const { xcb_disconnect(connection); }
};
using Connection = std::unique_ptr<xcb_connection_t, Disconnect>;

void Connect(const std::shared_ptr<Connecting>& connecting) {
    int number = 0;
    xcb_connection_t* connection = xcb_connect(nullptr, &number);
    const std::lock_guard<std::mutex> lock(connecting->mutex);
    if (connecting->abandoned) {
        xcb_disconnect(connection);
        connectionHangs = false;
        return;
    }
    connecting->connection = connection;
    connecting->screen = number;
    connecting->finished = true;
    connecting->done.notify_all();
}

// xcb_connect waits for the server's greeting without a bound, so it runs on a thread of its own.
Connection ConnectWithin(milliseconds bound, int& screen) {
    if (connectionHangs) return nullptr;
    auto connecting = std::make_shared<Connecting>();
    try {
        std::thread(Connect, connecting).detach();
    } catch (const std::system_error&) {
        return nullptr;  // no thread to be had: as good as no display
    }
    std::unique_lock<std::mutex> lock(connecting->mutex);
    if (!connecting->done.wait_for(lock, bound, [&] { return connecting->finished; })) {
        connecting->abandoned = true;
        connectionHangs = true;
        return nullptr;
    }
    Connection connection(connecting->connection);
    if (xcb_connection_has_error(connection.get()) != 0) return nullptr;
    screen = connecting->screen;
    return connection;
}

// The reply to a request, waited for until deadline; null when it does not come.
template <typename Reply>
std::unique_ptr<Reply, decltype(&std::free)> Await(xcb_connection_t* connection,
                                                   unsigned int sequence,
                                                   Clock::time_point deadline) {
    xcb_flush(connection);
    for (;;) {
        void* reply = nullptr;
        xcb_generic_error_t* error = nullptr;
        if (xcb_poll_for_reply(connection, sequence, &reply, &error) != 0) {
            std::free(error);
            return {static_cast<Reply*>(reply), &std::free};
        }
        const auto left = std::chrono::ceil<milliseconds>(deadline - Clock::now()).count();
        if (xcb_connection_has_error(connection) != 0 || left <= 0) return {nullptr, &std::free};
        pollfd readable{xcb_get_file_descriptor(connection), POLLIN, 0};
        poll(&readable, 1, static_cast<int>(left));
    }
}

}  // namespace

TraySelection X11TraySelection() {
    const char* display = std::getenv("DISPLAY");
    if (display == nullptr || *display == '\0') return TraySelection::NoDisplay;
    const Clock::time_point deadline = Clock::now() + kAnswerBound;
    int screen = 0;
    const Connection connection = ConnectWithin(kAnswerBound, screen);
    if (!connection) return TraySelection::NoDisplay;
    // The tray's selection is named after the screen it serves (freedesktop.org's System Tray
    // Protocol); without the atom no one has ever taken it.
    const std::string name = "_NET_SYSTEM_TRAY_S" + std::to_string(screen);
    const auto atom = Await<xcb_intern_atom_reply_t>(
        connection.get(),
        xcb_intern_atom(connection.get(), 1, static_cast<std::uint16_t>(name.size()), name.c_str())
            .sequence,
        deadline);
    if (!atom) return TraySelection::NoDisplay;
    if (atom->atom == XCB_ATOM_NONE) return TraySelection::NotOwned;
    const auto owner = Await<xcb_get_selection_owner_reply_t>(
        connection.get(), xcb_get_selection_owner(connection.get(), atom->atom).sequence, deadline);
    if (!owner) return TraySelection::NoDisplay;
    return owner->owner != XCB_WINDOW_NONE ? TraySelection::Owned : TraySelection::NotOwned;
}

}  // namespace zorvi::platform
