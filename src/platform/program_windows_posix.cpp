// Before X11's headers, whose macros (None, Window) would break the declarations.
#include "platform/program_windows.h"
// clang-format off
#include <X11/Xatom.h>
#include <X11/Xlib.h>
#include <X11/Xutil.h>
#include <X11/extensions/XRes.h>
// clang-format on

#include <algorithm>
#include <atomic>
#include <condition_variable>
#include <mutex>
#include <thread>
#include <unordered_map>
#include <unordered_set>
#include <utility>
#include <vector>

#include "platform/process_family_posix.h"

namespace zorvi::platform {
namespace {

using Clock = std::chrono::steady_clock;

// How often the watch looks for new windows while states are pending.
constexpr std::chrono::milliseconds kWatchLook{50};
constexpr std::chrono::milliseconds kProcessLook{250};

// A window can go between being listed and being asked about; such errors are no reason to stop.
int IgnoreProtocolError(Display*, XErrorEvent*) { return 0; }

// Without this, Xlib ends the whole launcher when the X server goes away.
void NoteConnectionLost(Display*, void* lost) {
    static_cast<std::atomic<bool>*>(lost)->store(true);
}

// EWMH: _NET_WM_STATE's "add" and "a normal application asks".
constexpr long kStateAdd = 1;
constexpr long kFromApplication = 1;

struct PendingState {
    long programId;
    WindowState state;
    std::size_t outcome;  // its place in outcomes_
    Clock::time_point asked;
    Clock::time_point giveUpAt;
};

// One connection to the X server, used by the run (Shown) and by the watch thread that puts the
// states.
class XProgramWindows final : public ProgramWindows {
public:
    explicit XProgramWindows(Display* display) : display_(display) {
        XSetErrorHandler(IgnoreProtocolError);
        XSetIOErrorExitHandler(display_, NoteConnectionLost, &lost_);
        clientList_ = Intern("_NET_CLIENT_LIST");
        windowPid_ = Intern("_NET_WM_PID");
        wmCheck_ = Intern("_NET_SUPPORTING_WM_CHECK");
        wmState_ = Intern("_NET_WM_STATE");
        maximizedVert_ = Intern("_NET_WM_STATE_MAXIMIZED_VERT");
        maximizedHorz_ = Intern("_NET_WM_STATE_MAXIMIZED_HORZ");
        skipTaskbar_ = Intern("_NET_WM_STATE_SKIP_TASKBAR");
        int event = 0;
        int error = 0;
        hasResources_ = XResQueryExtension(display_, &event, &error) != 0;
    }
    ~XProgramWindows() override {
        {
            std::lock_guard<std::mutex> lock(stateMutex_);
            quit_ = true;
        }
        changed_.notify_all();
        if (watch_.joinable()) watch_.join();
        if (!lost_) XCloseDisplay(display_);
    }
    XProgramWindows(const XProgramWindows&) = delete;
    XProgramWindows& operator=(const XProgramWindows&) = delete;

    bool Shown(const StartResult& started) override {
        std::lock_guard<std::mutex> lock(displayMutex_);
        if (lost_) return false;
        return FirstWindowOf(ClientWindows(), started.processId) != 0;
    }

    void PutStateWhenShown(const StartResult& started, WindowState state, std::string tag,
                           Clock::time_point giveUpAt) override {
        if (state == WindowState::Normal) return;
        std::lock_guard<std::mutex> lock(stateMutex_);
        outcomes_.push_back({std::move(tag), state, false, {}});
        pending_.push_back(
            {started.processId, state, outcomes_.size() - 1, Clock::now(), giveUpAt});
        if (!watch_.joinable()) watch_ = std::thread([this] { Watch(); });
        changed_.notify_all();
    }

    // Asked when nothing else is left to do: the watch looks again at once rather than at its
    // next turn.
    bool StatesPending() override {
        std::lock_guard<std::mutex> lock(stateMutex_);
        if (pending_.empty()) return false;
        lookNow_ = true;
        changed_.notify_all();
        return true;
    }

    std::vector<WindowStateOutcome> TakeStates() override {
        std::lock_guard<std::mutex> lock(stateMutex_);
        for (const PendingState& pending : pending_) {
            outcomes_[pending.outcome].after = Since(pending.asked);
        }
        pending_.clear();
        std::vector<WindowStateOutcome> outcomes = std::move(outcomes_);
        outcomes_.clear();
        return outcomes;
    }

    WindowStateSupport StateSupport() override {
        std::lock_guard<std::mutex> lock(displayMutex_);
        return !lost_ && WindowManagerRuns() ? WindowStateSupport::Yes
                                             : WindowStateSupport::NoWindowManager;
    }

private:
    Atom Intern(const char* name) { return XInternAtom(display_, name, False); }

    // The watch thread: looks for the pending programs' windows until none is pending. The list
    // of pending states is locked only to copy it and to note what was found, so that a start
    // that adds a state never waits for a look at the server or at the processes.
    void Watch() {
        Clock::time_point lastProcessLook;
        for (;;) {
            std::vector<PendingState> looking;
            bool lookNow = false;
            {
                std::unique_lock<std::mutex> lock(stateMutex_);
                changed_.wait(lock, [this] { return quit_ || !pending_.empty(); });
                if (quit_) return;
                looking = pending_;
                lookNow = std::exchange(lookNow_, false);
            }
            const std::unordered_set<std::size_t> put = PutStatesOfShownWindows(looking);
            const Clock::time_point now = Clock::now();
            // Every process is looked at less often than the windows, as it costs more; at once
            // when the run waits for nothing else.
            std::unordered_set<long> ended;
            if (lookNow || now - lastProcessLook >= kProcessLook) {
                std::vector<long> programs;
                for (const PendingState& pending : looking) programs.push_back(pending.programId);
                ended = EndedPrograms(programs);
                lastProcessLook = now;
            }
            std::unordered_set<std::size_t> looked;
            for (const PendingState& pending : looking) looked.insert(pending.outcome);
            std::unique_lock<std::mutex> lock(stateMutex_);
            for (auto pending = pending_.begin(); pending != pending_.end();) {
                const bool wasPut = put.count(pending->outcome) != 0;
                // A program gone without a window will not show one; the lost server neither.
                const bool gone = ended.count(pending->programId) != 0;
                const bool givenUp = looked.count(pending->outcome) != 0 &&
                                     (now >= pending->giveUpAt || lost_ || gone);
                if (wasPut || givenUp) {
                    WindowStateOutcome& outcome = outcomes_[pending->outcome];
                    outcome.applied = wasPut;
                    outcome.after = Since(pending->asked);
                    pending = pending_.erase(pending);
                } else {
                    ++pending;
                }
            }
            changed_.notify_all();
            changed_.wait_for(lock, kWatchLook, [this] { return quit_ || lookNow_; });
            if (quit_) return;
        }
    }

    // The outcomes of the states put now.
    std::unordered_set<std::size_t> PutStatesOfShownWindows(
        const std::vector<PendingState>& looking) {
        std::unordered_set<std::size_t> put;
        std::lock_guard<std::mutex> lock(displayMutex_);
        // A window manager may come up after the launcher: at login they start side by side.
        if (lost_ || !WindowManagerRuns()) return put;
        const std::vector<Window> windows = ClientWindows();
        for (const PendingState& pending : looking) {
            if (const Window window = FirstWindowOf(windows, pending.programId)) {
                PutState(window, pending.state);
                put.insert(pending.outcome);
            }
        }
        return put;
    }

    static std::chrono::milliseconds Since(Clock::time_point then) {
        return std::chrono::duration_cast<std::chrono::milliseconds>(Clock::now() - then);
    }

    // As a client asks the window manager: maximized through _NET_WM_STATE, minimized through
    // WM_CHANGE_STATE (XIconifyWindow). Hidden is minimized and left off the task bar, never
    // withdrawn: a withdrawn window has no way back for the user.
    void PutState(Window window, WindowState state) {
        switch (state) {
            case WindowState::Maximized: SendState(window, maximizedVert_, maximizedHorz_); break;
            case WindowState::Hidden:
                SendState(window, skipTaskbar_, 0);
                XIconifyWindow(display_, window, DefaultScreen(display_));
                break;
            case WindowState::Minimized:
                XIconifyWindow(display_, window, DefaultScreen(display_));
                break;
            case WindowState::Normal: break;
        }
        XFlush(display_);
    }

    void SendState(Window window, Atom first, Atom second) {
        XEvent event{};
        event.xclient.type = ClientMessage;
        event.xclient.window = window;
        event.xclient.message_type = wmState_;
        event.xclient.format = 32;
        event.xclient.data.l[0] = kStateAdd;
        event.xclient.data.l[1] = static_cast<long>(first);
        event.xclient.data.l[2] = static_cast<long>(second);
        event.xclient.data.l[3] = kFromApplication;
        XSendEvent(display_, DefaultRootWindow(display_), False,
                   SubstructureRedirectMask | SubstructureNotifyMask, &event);
    }

    // An EWMH window manager names its check window on the root, and the window names itself.
    bool WindowManagerRuns() {
        const Window root = DefaultRootWindow(display_);
        const std::vector<unsigned long> named = Property(root, wmCheck_, XA_WINDOW, 1);
        if (named.size() != 1) return false;
        const std::vector<unsigned long> itself = Property(named[0], wmCheck_, XA_WINDOW, 1);
        return itself.size() == 1 && itself[0] == named[0];
    }

    std::vector<unsigned long> Property(Window window, Atom name, Atom type, long most) {
        Atom actualType = 0;
        int format = 0;
        unsigned long count = 0;
        unsigned long after = 0;
        unsigned char* data = nullptr;
        std::vector<unsigned long> values;
        if (XGetWindowProperty(display_, window, name, 0, most, False, type, &actualType, &format,
                               &count, &after, &data) == Success &&
            actualType == type && format == 32 && data != nullptr) {
            const auto* items = reinterpret_cast<const unsigned long*>(data);
            values.assign(items, items + count);
        }
        if (data != nullptr) XFree(data);
        return values;
    }

    // The window manager's list of the windows it manages, or, without one, the mapped windows on
    // the root.
    std::vector<Window> ClientWindows() {
        const Window root = DefaultRootWindow(display_);
        std::vector<Window> windows;
        for (const unsigned long window : Property(root, clientList_, XA_WINDOW, 65536)) {
            windows.push_back(window);
        }
        if (!windows.empty()) return windows;

        Window rootBack = 0;
        Window parent = 0;
        Window* children = nullptr;
        unsigned int childCount = 0;
        if (XQueryTree(display_, root, &rootBack, &parent, &children, &childCount) == 0) {
            return windows;
        }
        for (unsigned int i = 0; i < childCount; ++i) {
            XWindowAttributes attributes;
            if (XGetWindowAttributes(display_, children[i], &attributes) != 0 &&
                attributes.map_state == IsViewable && !attributes.override_redirect) {
                windows.push_back(children[i]);
            }
        }
        if (children != nullptr) XFree(children);
        return windows;
    }

    Window FirstWindowOf(const std::vector<Window>& windows, long programId) {
        for (const Window window : windows) {
            if (BelongsToProgram(OwnerOf(window), programId)) return window;
        }
        return 0;
    }

    // The process that made the window: its _NET_WM_PID, or, where a program does not set it (or
    // not yet), the X client's process as the server knows it. 0 when neither tells.
    long OwnerOf(Window window) {
        if (const auto known = owners_.find(window); known != owners_.end()) return known->second;
        const std::vector<unsigned long> pid = Property(window, windowPid_, XA_CARDINAL, 1);
        long owner = pid.size() == 1 ? static_cast<long>(pid[0]) : 0;
        if (owner == 0) owner = ClientPid(window);
        if (owner != 0) owners_[window] = owner;
        return owner;
    }

    long ClientPid(Window window) {
        if (!hasResources_) return 0;
        XResClientIdSpec spec{window, XRES_CLIENT_ID_PID_MASK};
        long count = 0;
        XResClientIdValue* values = nullptr;
        if (XResQueryClientIds(display_, 1, &spec, &count, &values) != Success) return 0;
        long pid = 0;
        for (long i = 0; i < count && pid <= 0; ++i) pid = XResGetClientPid(&values[i]);
        XResClientIdsDestroy(count, values);
        return pid > 0 ? pid : 0;
    }

    Display* display_;
    std::atomic<bool> lost_ = false;
    bool hasResources_ = false;
    Atom clientList_ = 0;
    Atom windowPid_ = 0;
    Atom wmCheck_ = 0;
    Atom wmState_ = 0;
    Atom maximizedVert_ = 0;
    Atom maximizedHorz_ = 0;
    Atom skipTaskbar_ = 0;
    std::unordered_map<Window, long> owners_;

    // displayMutex_ guards the connection, stateMutex_ the pending states and their outcomes;
    // never both at once.
    std::mutex displayMutex_;
    std::mutex stateMutex_;
    std::condition_variable changed_;
    std::vector<PendingState> pending_;
    std::vector<WindowStateOutcome> outcomes_;
    bool quit_ = false;
    bool lookNow_ = false;
    std::thread watch_;
};

}  // namespace

std::unique_ptr<ProgramWindows> OpenProgramWindows() {
    // The run and the watch thread share one connection, under a lock of their own.
    XInitThreads();
    Display* display = XOpenDisplay(nullptr);
    if (display == nullptr) return nullptr;
    return std::make_unique<XProgramWindows>(display);
}

}  // namespace zorvi::platform
