#include "platform/window_watch_posix.h"

#include <poll.h>
#include <signal.h>
#include <sys/eventfd.h>
#include <unistd.h>

#include <algorithm>
#include <cctype>
#include <condition_variable>
#include <mutex>
#include <optional>
#include <thread>
#include <unordered_map>
#include <unordered_set>
#include <utility>

#include "platform/process_family_posix.h"
#include "platform/started_programs_posix.h"

namespace zorvi::platform {
namespace {

using Clock = std::chrono::steady_clock;
using std::chrono::milliseconds;

// How long the desktop may take to connect before it counts as none.
constexpr milliseconds kConnectBound{5000};
// How often the processes of the programs with a pending state are looked at, to see them end.
constexpr milliseconds kProcessLook{250};
// How long the end of a run waits for the watch to finish; a watch stuck in writing to a desktop
// that does not read is left behind.
constexpr milliseconds kFinishBound{2000};

// How long a desktop that tells its windows' states may take to show a state it was asked for.
constexpr milliseconds kConfirmBound{2000};

struct PendingState {
    StartResult started;
    WindowState state;
    std::size_t outcome;  // its place in the outcomes
    Clock::time_point asked;
    Clock::time_point giveUpAt;
    // Once put where the desktop tells whether it holds: on which window, and until when it
    // may take.
    std::optional<std::uint64_t> putOn = std::nullopt;
    Clock::time_point confirmBy = {};
};

std::string Unheld(WindowState state) {
    const char* verb = state == WindowState::Maximized ? "maximize" : "minimize";
    return std::string("the compositor did not ") + verb + " the window when asked";
}

enum class Link { Connecting, Up, Failed, Lost };

bool SameName(std::string_view a, std::string_view b) {
    return a.size() == b.size() &&
           std::equal(a.begin(), a.end(), b.begin(), [](unsigned char x, unsigned char y) {
               return std::tolower(x) == std::tolower(y);
           });
}

// Whether a window known by its app id alone is the program's: it came after the program
// started, and names a file that the program runs. The names are read once per look, when a
// window needs them.
bool NamedWindowIsThePrograms(const OwnedWindow& window, const ProgramIdentity& program,
                              std::optional<std::vector<std::string>>& fileNames) {
    if (window.appId.empty() || window.cameAt == 0) return false;
    if (program.started && window.cameAt < *program.started) return false;
    if (!fileNames) fileNames = ProgramFileNames(program);
    return AppIdNamesProgram(window.appId, *fileNames);
}

// The first of the windows that belongs to the program, nullptr when none does. Each owner is
// asked about once: many windows mostly come from few processes.
const OwnedWindow* FirstWindowOf(const std::vector<OwnedWindow>& windows,
                                 const ProgramIdentity& program) {
    std::unordered_map<long, bool> belongs;
    std::optional<std::vector<std::string>> fileNames;
    for (const OwnedWindow& window : windows) {
        if (window.owner == 0) {
            if (NamedWindowIsThePrograms(window, program, fileNames)) return &window;
            continue;
        }
        auto known = belongs.find(window.owner);
        if (known == belongs.end()) {
            known = belongs.emplace(window.owner, BelongsToProgram(window.owner, program)).first;
        }
        if (known->second) return &window;
    }
    return nullptr;
}

// What the launcher's threads and the watch thread share. Held by both: a watch left behind
// keeps it alive.
struct Shared {
    ~Shared() {
        if (wake >= 0) close(wake);
    }
    void Wake() const {
        const std::uint64_t one = 1;
        [[maybe_unused]] const ssize_t written = write(wake, &one, sizeof one);
    }

    std::mutex mutex;
    std::condition_variable changed;
    Link link = Link::Connecting;
    bool looked = false;  // the first look at the windows is done
    bool managed = false;
    std::vector<OwnedWindow> windows;
    std::vector<PendingState> pending;
    std::vector<WindowStateOutcome> outcomes;
    bool quit = false;
    bool finished = false;
    int wake = -1;  // an eventfd that ends the watch's wait for the desktop
};

class Watch {
public:
    Watch(std::shared_ptr<Shared> shared, std::unique_ptr<WindowSource> source)
        : shared_(std::move(shared)), source_(std::move(source)) {}

    void Run() {
        // The launcher's stop signals are for its main thread; a write to a desktop gone away is
        // an error here, not a signal that ends the launcher.
        sigset_t blocked;
        sigemptyset(&blocked);
        for (const int signalNumber : {SIGTERM, SIGINT, SIGHUP, SIGPIPE}) {
            sigaddset(&blocked, signalNumber);
        }
        pthread_sigmask(SIG_BLOCK, &blocked, nullptr);
        if (!source_->Connect()) {
            Publish(Link::Failed);
            return;
        }
        Publish(Link::Up);
        Refresh();
        Serve();
    }

private:
    void Publish(Link link) {
        std::lock_guard<std::mutex> lock(shared_->mutex);
        shared_->link = link;
        shared_->changed.notify_all();
    }

    // Looks at the windows again and tells the launcher's threads what it found.
    void Refresh() {
        WindowLook look = source_->Look();
        managed_ = look.managed;
        const bool lost = source_->Lost();
        std::lock_guard<std::mutex> lock(shared_->mutex);
        shared_->managed = !lost && look.managed;
        shared_->windows = lost ? std::vector<OwnedWindow>{} : std::move(look.windows);
        shared_->looked = true;
        if (lost) shared_->link = Link::Lost;
        shared_->changed.notify_all();
    }

    void Serve() {
        Clock::time_point nextProcessLook = Clock::now();
        for (;;) {
            // A look at the windows may take in more news while it waits for its answers; the
            // wait below is woken only by what comes after them.
            while (!source_->Lost()) {
                if (!source_->TakeNews()) break;
                Refresh();
            }
            std::vector<PendingState> looking;
            std::vector<OwnedWindow> windows;
            {
                std::lock_guard<std::mutex> lock(shared_->mutex);
                if (source_->Lost()) {
                    shared_->link = Link::Lost;
                    shared_->windows.clear();
                    shared_->managed = false;
                }
                if (shared_->quit) break;
                looking = shared_->pending;
                windows = shared_->windows;
            }
            std::unordered_map<std::size_t, std::uint64_t> put;
            if (!source_->Lost() && managed_) put = PutStates(looking, windows);
            const Clock::time_point now = Clock::now();
            std::unordered_set<std::size_t> ended;  // the outcomes of programs gone
            if (!looking.empty() && now >= nextProcessLook) {
                std::vector<ProgramIdentity> programs;
                for (const PendingState& pending : looking) {
                    programs.push_back(StartedPrograms::Instance().Identity(pending.started));
                }
                for (const std::size_t place : WhichEnded(programs)) {
                    ended.insert(looking[place].outcome);
                }
                nextProcessLook = now + kProcessLook;
            }
            const Clock::time_point wakeAt = Settle(looking, put, ended, nextProcessLook);
            // News may have come in while the states were put, read already from the connection
            // so that it would not wake the wait.
            if (!source_->Lost() && source_->TakeNews()) continue;
            AwaitNews(wakeAt);
        }
        std::lock_guard<std::mutex> lock(shared_->mutex);
        shared_->finished = true;
        shared_->changed.notify_all();
    }

    // The outcomes of the states put now, with the window each was put on.
    std::unordered_map<std::size_t, std::uint64_t> PutStates(
        const std::vector<PendingState>& looking, const std::vector<OwnedWindow>& windows) {
        std::unordered_map<std::size_t, std::uint64_t> put;
        for (const PendingState& pending : looking) {
            if (pending.putOn) continue;
            const ProgramIdentity program = StartedPrograms::Instance().Identity(pending.started);
            if (const OwnedWindow* window = FirstWindowOf(windows, program)) {
                source_->PutState(window->window, pending.state);
                put.emplace(pending.outcome, window->window);
            }
        }
        if (!put.empty()) source_->Flush();
        return put;
    }

    // Notes what became of the states looked at; returns when the watch must look again at the
    // latest, if nothing else happens first.
    Clock::time_point Settle(const std::vector<PendingState>& looking,
                             const std::unordered_map<std::size_t, std::uint64_t>& put,
                             const std::unordered_set<std::size_t>& ended,
                             Clock::time_point nextProcessLook) {
        std::unordered_set<std::size_t> looked;
        for (const PendingState& pending : looking) looked.insert(pending.outcome);
        const Clock::time_point now = Clock::now();
        const bool lost = source_->Lost();
        std::lock_guard<std::mutex> lock(shared_->mutex);
        std::vector<PendingState>& pendingStates = shared_->pending;
        for (auto pending = pendingStates.begin(); pending != pendingStates.end();) {
            const auto putNow = put.find(pending->outcome);
            if (putNow != put.end() && source_->TellsStates()) {
                // Applied once the desktop shows it: a compositor may ignore the request.
                pending->putOn = putNow->second;
                pending->confirmBy = now + kConfirmBound;
            }
            WindowStateOutcome& outcome = shared_->outcomes[pending->outcome];
            const auto settle = [&](bool applied, std::string noEffect) {
                outcome.applied = applied;
                outcome.noEffect = std::move(noEffect);
                outcome.after = std::chrono::duration_cast<milliseconds>(now - pending->asked);
                pending = pendingStates.erase(pending);
            };
            if (pending->putOn) {
                if (!lost && source_->Holds(*pending->putOn, pending->state)) {
                    settle(true, {});
                } else if (now >= pending->confirmBy || lost) {
                    settle(false, Unheld(pending->state));
                } else {
                    ++pending;
                }
                continue;
            }
            const bool wasPut = putNow != put.end();
            // A program gone without a window will not show one; a lost desktop neither.
            const bool gone = ended.count(pending->outcome) != 0;
            const bool givenUp =
                looked.count(pending->outcome) != 0 && (now >= pending->giveUpAt || lost || gone);
            if (wasPut || givenUp) {
                // A desktop gone is said as such: no window would have been seen.
                settle(wasPut, !wasPut && lost && now < pending->giveUpAt && !gone
                                   ? "the desktop stopped answering before the window came"
                                   : "");
            } else {
                ++pending;
            }
        }
        shared_->changed.notify_all();
        if (pendingStates.empty()) return Clock::time_point::max();
        Clock::time_point wakeAt = nextProcessLook;
        for (const PendingState& pending : pendingStates) {
            wakeAt = std::min(wakeAt, pending.putOn ? pending.confirmBy : pending.giveUpAt);
        }
        return wakeAt;
    }

    // Until the desktop sends something, the launcher asks for something, or wakeAt.
    void AwaitNews(Clock::time_point wakeAt) {
        int timeout = -1;
        if (wakeAt != Clock::time_point::max()) {
            const auto left = std::chrono::ceil<milliseconds>(wakeAt - Clock::now()).count();
            timeout = static_cast<int>(std::clamp<long long>(left, 0, 60000));
        }
        pollfd watched[2] = {{shared_->wake, POLLIN, 0},
                             {source_->Lost() ? -1 : source_->NewsDescriptor(), POLLIN, 0}};
        if (poll(watched, 2, timeout) > 0 && watched[0].revents != 0) {
            std::uint64_t count = 0;
            [[maybe_unused]] const ssize_t taken = read(shared_->wake, &count, sizeof count);
        }
    }

    std::shared_ptr<Shared> shared_;
    std::unique_ptr<WindowSource> source_;
    bool managed_ = false;
};

class WatchedProgramWindows final : public ProgramWindows {
public:
    WatchedProgramWindows(std::shared_ptr<Shared> shared, std::unique_ptr<WindowSource> source,
                          StatesWithoutEffect withoutEffect)
        : shared_(std::move(shared)), withoutEffect_(std::move(withoutEffect)) {
        watch_ = std::thread([shared = shared_, source = std::move(source)]() mutable {
            Watch(shared, std::move(source)).Run();
        });
    }
    ~WatchedProgramWindows() override {
        std::unique_lock<std::mutex> lock(shared_->mutex);
        shared_->quit = true;
        shared_->Wake();
        shared_->changed.wait_for(lock, kFinishBound, [this] {
            return shared_->finished || shared_->link == Link::Failed ||
                   shared_->link == Link::Connecting;
        });
        const bool ending = shared_->finished || shared_->link == Link::Failed;
        lock.unlock();
        // A watch still connecting, or stuck, is left to the end of the process.
        if (ending) {
            watch_.join();
        } else {
            watch_.detach();
        }
    }
    WatchedProgramWindows(const WatchedProgramWindows&) = delete;
    WatchedProgramWindows& operator=(const WatchedProgramWindows&) = delete;

    // The connection's outcome, waited for at most kConnectBound: a desktop that does not answer
    // counts as none.
    bool Connected() {
        std::unique_lock<std::mutex> lock(shared_->mutex);
        shared_->changed.wait_for(lock, kConnectBound,
                                  [this] { return shared_->link != Link::Connecting; });
        return shared_->link == Link::Up || shared_->link == Link::Lost;
    }

    bool Shown(const StartResult& started) override {
        std::vector<OwnedWindow> windows;
        {
            std::lock_guard<std::mutex> lock(shared_->mutex);
            windows = shared_->windows;
        }
        return FirstWindowOf(windows, StartedPrograms::Instance().Identity(started)) != nullptr;
    }

    bool Seeing() override {
        std::lock_guard<std::mutex> lock(shared_->mutex);
        return shared_->link == Link::Up;
    }

    void PutStateWhenShown(const StartResult& started, WindowState state, std::string tag,
                           Clock::time_point giveUpAt) override {
        if (state == WindowState::Normal) return;
        std::lock_guard<std::mutex> lock(shared_->mutex);
        const auto without = withoutEffect_.find(state);
        if (without != withoutEffect_.end()) {
            shared_->outcomes.push_back({std::move(tag), state, false, {}, without->second});
            return;
        }
        shared_->outcomes.push_back({std::move(tag), state, false, {}, {}});
        shared_->pending.push_back(
            {started, state, shared_->outcomes.size() - 1, Clock::now(), giveUpAt});
        shared_->Wake();
    }

    bool StatesPending() override {
        std::lock_guard<std::mutex> lock(shared_->mutex);
        return !shared_->pending.empty();
    }

    std::vector<WindowStateOutcome> TakeStates() override {
        std::lock_guard<std::mutex> lock(shared_->mutex);
        for (const PendingState& pending : shared_->pending) {
            shared_->outcomes[pending.outcome].after =
                std::chrono::duration_cast<milliseconds>(Clock::now() - pending.asked);
        }
        shared_->pending.clear();
        std::vector<WindowStateOutcome> outcomes = std::move(shared_->outcomes);
        shared_->outcomes.clear();
        return outcomes;
    }

    // Waits for the first look at the windows, at most kConnectBound.
    WindowStateSupport StateSupport() override {
        std::unique_lock<std::mutex> lock(shared_->mutex);
        shared_->changed.wait_for(lock, kConnectBound, [this] {
            return shared_->looked || shared_->link == Link::Lost || shared_->link == Link::Failed;
        });
        return shared_->link == Link::Up && shared_->managed ? WindowStateSupport::Yes
                                                             : WindowStateSupport::NoWindowManager;
    }

private:
    std::shared_ptr<Shared> shared_;
    const StatesWithoutEffect withoutEffect_;
    std::thread watch_;
};

}  // namespace

bool AppIdNamesProgram(std::string_view appId, const std::vector<std::string>& fileNames) {
    const std::size_t dot = appId.rfind('.');
    const std::string_view lastPart = dot == std::string_view::npos ? appId : appId.substr(dot + 1);
    for (const std::string& name : fileNames) {
        if (name.empty()) continue;
        if (SameName(appId, name) || SameName(lastPart, name)) return true;
    }
    return false;
}

std::unique_ptr<ProgramWindows> WatchWindows(std::unique_ptr<WindowSource> source,
                                             StatesWithoutEffect withoutEffect) {
    auto shared = std::make_shared<Shared>();
    shared->wake = eventfd(0, EFD_CLOEXEC | EFD_NONBLOCK);
    if (shared->wake < 0) return nullptr;
    auto windows = std::make_unique<WatchedProgramWindows>(std::move(shared), std::move(source),
                                                           std::move(withoutEffect));
    if (!windows->Connected()) return nullptr;
    return windows;
}

}  // namespace zorvi::platform
