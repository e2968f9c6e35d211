#include "platform/x11_windows.h"

#include <poll.h>
#include <xcb/res.h>
#include <xcb/xcb.h>
#include <xcb/xcbext.h>

#include <algorithm>
#include <array>
#include <chrono>
#include <cstdint>
#include <cstdlib>
#include <cstring>
#include <unordered_map>
#include <unordered_set>
#include <vector>

namespace zorvi::platform {
namespace {

using Clock = std::chrono::steady_clock;
using std::chrono::milliseconds;

// How long the X server may take to answer before it counts as gone: a server that is stopped
// or hangs must hold up neither the run nor a check.
constexpr milliseconds kAnswerBound{5000};

// EWMH: _NET_WM_STATE's "add" and "a normal application asks"; ICCCM: the iconic state that
// WM_CHANGE_STATE asks for.
constexpr std::uint32_t kStateAdd = 1;
constexpr std::uint32_t kFromApplication = 1;
constexpr std::uint32_t kIconicState = 3;

struct FreeDeleter {
    void operator()(void* memory) const { std::free(memory); }
};
template <typename Reply>
using Owned = std::unique_ptr<Reply, FreeDeleter>;

// The X server's windows: followed by its events (the window manager's list, windows mapped on
// the root), their processes learnt in one go for all new windows.
class X11Windows final : public WindowSource {
public:
    X11Windows() = default;
    ~X11Windows() override {
        if (connection_ != nullptr) xcb_disconnect(connection_);
    }
    X11Windows(const X11Windows&) = delete;
    X11Windows& operator=(const X11Windows&) = delete;

    bool Connect() override {
        if (!ConnectToServer()) return false;
        SetUp();
        return true;
    }

    int NewsDescriptor() const override {
        return dead_ ? -1 : xcb_get_file_descriptor(connection_);
    }

    bool TakeNews() override {
        TakeEvents();
        return dirty_;
    }

    WindowLook Look() override {
        dirty_ = false;
        windowManager_ = WindowManagerRuns();
        const std::vector<xcb_window_t> windows = TopLevelWindows();
        LearnOwners(windows);
        // The windows gone may have their ids given again.
        const std::unordered_set<xcb_window_t> listed(windows.begin(), windows.end());
        for (auto owner = owners_.begin(); owner != owners_.end();) {
            owner = listed.count(owner->first) != 0 ? std::next(owner) : owners_.erase(owner);
        }
        WindowLook look;
        look.managed = windowManager_;
        for (const xcb_window_t window : windows) look.windows.push_back({window, owners_[window]});
        return look;
    }

    void PutState(std::uint64_t window, WindowState state) override {
        PutStateOn(static_cast<xcb_window_t>(window), state);
    }

    void Flush() override {
        if (xcb_flush(connection_) <= 0) dead_ = true;
    }

    bool Lost() const override { return dead_; }

private:
    bool ConnectToServer() {
        int screenNumber = 0;
        connection_ = xcb_connect(nullptr, &screenNumber);
        if (xcb_connection_has_error(connection_) != 0) return false;
        xcb_screen_iterator_t screen = xcb_setup_roots_iterator(xcb_get_setup(connection_));
        for (int i = 0; i < screenNumber && screen.rem > 0; ++i) xcb_screen_next(&screen);
        if (screen.rem == 0) return false;
        root_ = screen.data->root;
        ownMask_ = xcb_get_setup(connection_)->resource_id_mask;
        return true;
    }

    void SetUp() {
        const char* names[] = {"_NET_CLIENT_LIST",
                               "_NET_WM_PID",
                               "_NET_SUPPORTING_WM_CHECK",
                               "_NET_WM_STATE",
                               "_NET_WM_STATE_MAXIMIZED_VERT",
                               "_NET_WM_STATE_MAXIMIZED_HORZ",
                               "_NET_WM_STATE_SKIP_TASKBAR",
                               "WM_CHANGE_STATE"};
        xcb_atom_t* atoms[] = {&clientList_,    &windowPid_,     &wmCheck_,     &wmState_,
                               &maximizedVert_, &maximizedHorz_, &skipTaskbar_, &changeState_};
        std::vector<xcb_intern_atom_cookie_t> cookies;
        for (const char* name : names) {
            cookies.push_back(xcb_intern_atom(connection_, 0,
                                              static_cast<std::uint16_t>(std::strlen(name)), name));
        }
        for (std::size_t i = 0; i < cookies.size(); ++i) {
            if (auto reply = Await<xcb_intern_atom_reply_t>(cookies[i].sequence))
                *atoms[i] = reply->atom;
        }
        const std::uint32_t rootEvents =
            XCB_EVENT_MASK_PROPERTY_CHANGE | XCB_EVENT_MASK_SUBSTRUCTURE_NOTIFY;
        xcb_change_window_attributes(connection_, root_, XCB_CW_EVENT_MASK, &rootEvents);
        // The X Resource extension tells the process of a window that does not name it; its
        // client ids came with version 1.2.
        xcb_prefetch_extension_data(connection_, &xcb_res_id);
        Await<xcb_get_input_focus_reply_t>(xcb_get_input_focus(connection_).sequence);
        if (dead_) return;  // the extension's answer would be waited for without a bound
        const xcb_query_extension_reply_t* resources =
            xcb_get_extension_data(connection_, &xcb_res_id);
        if (resources != nullptr && resources->present != 0) {
            const auto version = Await<xcb_res_query_version_reply_t>(
                xcb_res_query_version(connection_, 1, 2).sequence);
            hasResources_ = version && (version->server_major > 1 ||
                                        (version->server_major == 1 && version->server_minor >= 2));
        }
    }

    // The reply to a request, waited for at most kAnswerBound. Null after an error reply, and when
    // the connection is gone or the server does not answer; then the connection counts as lost.
    template <typename Reply>
    Owned<Reply> Await(unsigned int sequence) {
        if (dead_) return nullptr;
        if (xcb_flush(connection_) <= 0) {
            dead_ = true;
            return nullptr;
        }
        const Clock::time_point deadline = Clock::now() + kAnswerBound;
        for (;;) {
            void* reply = nullptr;
            xcb_generic_error_t* error = nullptr;
            if (xcb_poll_for_reply(connection_, sequence, &reply, &error) != 0) {
                std::free(error);
                return Owned<Reply>(static_cast<Reply*>(reply));
            }
            const auto left = std::chrono::ceil<milliseconds>(deadline - Clock::now()).count();
            if (xcb_connection_has_error(connection_) != 0 || left <= 0) {
                dead_ = true;
                return nullptr;
            }
            pollfd readable{xcb_get_file_descriptor(connection_), POLLIN, 0};
            poll(&readable, 1, static_cast<int>(left));
        }
    }

    std::vector<std::uint32_t> Property(xcb_window_t window, xcb_atom_t name, xcb_atom_t type,
                                        std::uint32_t most) {
        const auto reply = Await<xcb_get_property_reply_t>(
            xcb_get_property(connection_, 0, window, name, type, 0, most).sequence);
        return Values(reply.get(), type);
    }

    static std::vector<std::uint32_t> Values(const xcb_get_property_reply_t* reply,
                                             xcb_atom_t type) {
        if (reply == nullptr || reply->type != type || reply->format != 32) return {};
        const auto* items = static_cast<const std::uint32_t*>(xcb_get_property_value(reply));
        const int count = xcb_get_property_value_length(reply) / 4;
        return std::vector<std::uint32_t>(items, items + count);
    }

    // Everything the server has sent: whether the windows must be looked at again.
    void TakeEvents() {
        while (xcb_generic_event_t* event = xcb_poll_for_event(connection_)) {
            Note(event);
            std::free(event);
        }
        if (xcb_connection_has_error(connection_) != 0) dead_ = true;
    }

    void Note(const xcb_generic_event_t* event) {
        switch (event->response_type & 0x7f) {
            case XCB_PROPERTY_NOTIFY: {
                const auto* changed = reinterpret_cast<const xcb_property_notify_event_t*>(event);
                if (changed->window == root_) {
                    if (changed->atom == clientList_ || changed->atom == wmCheck_) dirty_ = true;
                } else if (changed->atom == windowPid_) {
                    owners_.erase(changed->window);
                    dirty_ = true;
                }
                break;
            }
            case XCB_DESTROY_NOTIFY: {
                const auto* gone = reinterpret_cast<const xcb_destroy_notify_event_t*>(event);
                if (gone->window == checkWindow_ || !windowManager_) dirty_ = true;
                break;
            }
            // Without a window manager the windows are those mapped on the root.
            case XCB_MAP_NOTIFY:
            case XCB_UNMAP_NOTIFY:
            case XCB_REPARENT_NOTIFY:
                if (!windowManager_) dirty_ = true;
                break;
            default: break;  // errors of requests without a reply among them: no reason to stop
        }
    }

    // An EWMH window manager names its check window on the root, and the window names itself.
    // Its going away is followed, as a window manager can end and leave its name behind.
    bool WindowManagerRuns() {
        const std::vector<std::uint32_t> named = Property(root_, wmCheck_, XCB_ATOM_WINDOW, 1);
        if (named.size() != 1) return false;
        const std::vector<std::uint32_t> itself = Property(named[0], wmCheck_, XCB_ATOM_WINDOW, 1);
        if (itself.size() != 1 || itself[0] != named[0]) return false;
        if (checkWindow_ != named[0]) {
            checkWindow_ = named[0];
            const std::uint32_t events = XCB_EVENT_MASK_STRUCTURE_NOTIFY;
            xcb_change_window_attributes(connection_, checkWindow_, XCB_CW_EVENT_MASK, &events);
        }
        return true;
    }

    // The window manager's list of the windows it manages, or, without one, the mapped windows on
    // the root; either with one round trip to the server and its answers.
    std::vector<xcb_window_t> TopLevelWindows() {
        if (windowManager_) {
            const std::vector<std::uint32_t> listed =
                Property(root_, clientList_, XCB_ATOM_WINDOW, 1u << 24);
            if (!listed.empty()) return {listed.begin(), listed.end()};
        }
        const auto tree =
            Await<xcb_query_tree_reply_t>(xcb_query_tree(connection_, root_).sequence);
        if (!tree) return {};
        const xcb_window_t* children = xcb_query_tree_children(tree.get());
        const int count = xcb_query_tree_children_length(tree.get());
        std::vector<xcb_get_window_attributes_cookie_t> asked;
        for (int i = 0; i < count; ++i) {
            asked.push_back(xcb_get_window_attributes(connection_, children[i]));
        }
        std::vector<xcb_window_t> windows;
        for (int i = 0; i < count; ++i) {
            const auto attributes = Await<xcb_get_window_attributes_reply_t>(
                asked[static_cast<std::size_t>(i)].sequence);
            if (attributes && attributes->map_state == XCB_MAP_STATE_VIEWABLE &&
                attributes->override_redirect == 0) {
                windows.push_back(children[i]);
            }
        }
        return windows;
    }

    // The processes of windows not asked about yet: each window's _NET_WM_PID, all asked for at
    // once; for those without, the X clients' processes as the server knows them, in one request.
    // A window that tells neither is asked again when it sets _NET_WM_PID.
    void LearnOwners(const std::vector<xcb_window_t>& windows) {
        std::vector<xcb_window_t> fresh;
        for (const xcb_window_t window : windows) {
            if (owners_.count(window) == 0) fresh.push_back(window);
        }
        if (fresh.empty()) return;
        std::vector<xcb_get_property_cookie_t> asked;
        for (const xcb_window_t window : fresh) {
            asked.push_back(
                xcb_get_property(connection_, 0, window, windowPid_, XCB_ATOM_CARDINAL, 0, 1));
        }
        std::vector<xcb_window_t> unnamed;
        for (std::size_t i = 0; i < fresh.size(); ++i) {
            const auto reply = Await<xcb_get_property_reply_t>(asked[i].sequence);
            const std::vector<std::uint32_t> pid = Values(reply.get(), XCB_ATOM_CARDINAL);
            owners_[fresh[i]] = pid.size() == 1 ? static_cast<long>(pid[0]) : 0;
            if (owners_[fresh[i]] == 0) unnamed.push_back(fresh[i]);
        }
        if (!unnamed.empty() && hasResources_) {
            const std::unordered_map<std::uint32_t, long> pids = ClientPids(unnamed);
            for (const xcb_window_t window : unnamed) {
                const auto pid = pids.find(window & ~ownMask_);
                if (pid != pids.end()) owners_[window] = pid->second;
            }
        }
        const std::uint32_t events = XCB_EVENT_MASK_PROPERTY_CHANGE;
        for (const xcb_window_t window : unnamed) {
            if (owners_[window] == 0) {
                xcb_change_window_attributes(connection_, window, XCB_CW_EVENT_MASK, &events);
            }
        }
    }

    // The process of each X client that made one of these windows, by the client's part of the
    // window ids.
    std::unordered_map<std::uint32_t, long> ClientPids(const std::vector<xcb_window_t>& windows) {
        std::vector<xcb_res_client_id_spec_t> specs;
        std::unordered_set<std::uint32_t> clients;
        for (const xcb_window_t window : windows) {
            if (clients.insert(window & ~ownMask_).second) {
                specs.push_back({window, XCB_RES_CLIENT_ID_MASK_LOCAL_CLIENT_PID});
            }
        }
        std::unordered_map<std::uint32_t, long> pids;
        const auto reply = Await<xcb_res_query_client_ids_reply_t>(
            xcb_res_query_client_ids(connection_, static_cast<std::uint32_t>(specs.size()),
                                     specs.data())
                .sequence);
        if (!reply) return pids;
        for (auto id = xcb_res_query_client_ids_ids_iterator(reply.get()); id.rem > 0;
             xcb_res_client_id_value_next(&id)) {
            if ((id.data->spec.mask & XCB_RES_CLIENT_ID_MASK_LOCAL_CLIENT_PID) == 0 ||
                xcb_res_client_id_value_value_length(id.data) != 1) {
                continue;
            }
            const std::uint32_t pid = *xcb_res_client_id_value_value(id.data);
            if (pid > 0) pids[id.data->spec.client & ~ownMask_] = static_cast<long>(pid);
        }
        return pids;
    }

    // As a client asks the window manager: maximized through _NET_WM_STATE, minimized through
    // WM_CHANGE_STATE (as Xlib's XIconifyWindow). Hidden is minimized and left off the task bar,
    // never withdrawn: a withdrawn window has no way back for the user.
    void PutStateOn(xcb_window_t window, WindowState state) {
        switch (state) {
            case WindowState::Maximized:
                SendToManager(window, wmState_,
                              {kStateAdd, maximizedVert_, maximizedHorz_, kFromApplication});
                break;
            case WindowState::Hidden:
                SendToManager(window, wmState_, {kStateAdd, skipTaskbar_, 0, kFromApplication});
                SendToManager(window, changeState_, {kIconicState, 0, 0, 0});
                break;
            case WindowState::Minimized:
                SendToManager(window, changeState_, {kIconicState, 0, 0, 0});
                break;
            case WindowState::Normal: break;
        }
    }

    void SendToManager(xcb_window_t window, xcb_atom_t type, std::array<std::uint32_t, 4> data) {
        xcb_client_message_event_t event{};
        event.response_type = XCB_CLIENT_MESSAGE;
        event.format = 32;
        event.window = window;
        event.type = type;
        for (std::size_t i = 0; i < data.size(); ++i) event.data.data32[i] = data[i];
        xcb_send_event(connection_, 0, root_,
                       XCB_EVENT_MASK_SUBSTRUCTURE_REDIRECT | XCB_EVENT_MASK_SUBSTRUCTURE_NOTIFY,
                       reinterpret_cast<const char*>(&event));
    }

    xcb_connection_t* connection_ = nullptr;
    xcb_window_t root_ = 0;
    std::uint32_t ownMask_ = 0;  // the part of an id that the client chose; the rest names it
    bool dead_ = false;
    bool dirty_ = false;
    bool hasResources_ = false;
    bool windowManager_ = false;
    xcb_window_t checkWindow_ = 0;
    xcb_atom_t clientList_ = 0;
    xcb_atom_t windowPid_ = 0;
    xcb_atom_t wmCheck_ = 0;
    xcb_atom_t wmState_ = 0;
    xcb_atom_t maximizedVert_ = 0;
    xcb_atom_t maximizedHorz_ = 0;
    xcb_atom_t skipTaskbar_ = 0;
    xcb_atom_t changeState_ = 0;
    std::unordered_map<xcb_window_t, long> owners_;
};

}  // namespace

std::unique_ptr<WindowSource> X11WindowSource() { return std::make_unique<X11Windows>(); }

}  // namespace zorvi::platform
