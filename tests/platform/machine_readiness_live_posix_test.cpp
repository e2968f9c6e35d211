// start_when's readiness as the launcher meets it on Linux: a session bus of the test's own where a
// program of the test's own holds the tray's or any name, an X server of the test's own whose tray
// selection the test takes, a stand-in for NetworkManager on a system bus of the test's own, and a
// network namespace without routes.
#include <fcntl.h>
#include <poll.h>
#include <sched.h>
#include <signal.h>
#include <spawn.h>
#include <sys/wait.h>
#include <unistd.h>

#include <gtest/gtest.h>

#include <chrono>
#include <cstdio>
#include <functional>
#include <memory>
#include <optional>
#include <string>
#include <thread>
#include <utility>
#include <vector>

#include "platform/machine_readiness.h"
#include "support/scoped_variable_posix.h"
#include "support/temp_folder.h"

// Last: Xlib's macros (None, Bool) would rename what GoogleTest declares.
#include <X11/Xlib.h>

extern char** environ;

namespace zorvi::platform::test_machine_readiness_live_posix {
namespace {

constexpr int kStartBoundMs = 20000;
constexpr int kAnswerFd = 3;  // where dbus-daemon and Xvfb write their address and display

// A program the test started, ended and collected with the test.
class Child {
public:
    Child() = default;
    Child(pid_t pid, int input) : pid_(pid), input_(input) {}
    Child(Child&& other) noexcept
        : pid_(std::exchange(other.pid_, 0)), input_(std::exchange(other.input_, -1)) {}
    Child& operator=(Child&& other) noexcept {
        if (this != &other) {
            End();
            pid_ = std::exchange(other.pid_, 0);
            input_ = std::exchange(other.input_, -1);
        }
        return *this;
    }
    ~Child() { End(); }

    bool Running() const { return pid_ > 0; }
    pid_t Pid() const { return pid_; }
    // Closes its standard input, which a name holder takes as its end, then makes sure.
    void End() {
        if (input_ >= 0) close(std::exchange(input_, -1));
        if (pid_ <= 0) return;
        kill(pid_, SIGCONT);
        kill(pid_, SIGTERM);
        waitpid(std::exchange(pid_, 0), nullptr, 0);
    }

private:
    pid_t pid_ = 0;
    int input_ = -1;
};

std::string ReadLine(int fd) {
    std::string line;
    for (;;) {
        pollfd readable{fd, POLLIN, 0};
        if (poll(&readable, 1, kStartBoundMs) <= 0) return {};
        char c = 0;
        if (read(fd, &c, 1) != 1) return {};
        if (c == '\n') return line;
        line += c;
    }
}

// Starts arguments with extra variables in its environment; its standard input is a pipe that
// the Child holds, and what it writes on answerFd comes back as the first line.
Child Spawn(const std::vector<std::string>& arguments, const std::vector<std::string>& variables,
            int answerFd, std::string& firstLine) {
    int input[2];
    int answer[2];
    if (pipe2(input, O_CLOEXEC) != 0) return {};
    if (pipe2(answer, O_CLOEXEC) != 0) return {};
    posix_spawn_file_actions_t actions;
    posix_spawn_file_actions_init(&actions);
    posix_spawn_file_actions_adddup2(&actions, input[0], STDIN_FILENO);
    posix_spawn_file_actions_adddup2(&actions, answer[1], answerFd);
    std::vector<char*> argv;
    for (const std::string& argument : arguments)
        argv.push_back(const_cast<char*>(argument.data()));
    argv.push_back(nullptr);
    std::vector<char*> envp;
    for (const std::string& variable : variables)
        envp.push_back(const_cast<char*>(variable.data()));
    for (char** variable = environ; *variable != nullptr; ++variable) envp.push_back(*variable);
    envp.push_back(nullptr);
    pid_t pid = 0;
    const int spawned = posix_spawnp(&pid, argv[0], &actions, nullptr, argv.data(), envp.data());
    posix_spawn_file_actions_destroy(&actions);
    close(input[0]);
    close(answer[1]);
    Child child(spawned == 0 ? pid : 0, input[1]);
    firstLine = spawned == 0 ? ReadLine(answer[0]) : std::string();
    close(answer[0]);
    return child;
}

struct Bus {
    Child daemon;
    std::string address;
};

// A bus with dbus-daemon's session rules, where anyone may own any name.
Bus StartBus(const test::TempFolder& folder, const char* name) {
    Bus bus;
    bus.daemon = Spawn({"dbus-daemon", "--session", "--nofork", "--nopidfile",
                        "--address=unix:path=" + folder.File(name),
                        "--print-address=" + std::to_string(kAnswerFd)},
                       {}, kAnswerFd, bus.address);
    return bus;
}

// The test's name holder on the bus at address; running once it holds the name.
Child HoldName(const std::string& address, const std::string& name,
               std::optional<int> networkManagerState = std::nullopt) {
    std::vector<std::string> arguments = {ZORVI_BUS_NAME_HOLDER_PATH, name};
    if (networkManagerState) arguments.push_back(std::to_string(*networkManagerState));
    std::string said;
    Child holder = Spawn(arguments, {"DBUS_SESSION_BUS_ADDRESS=" + address}, STDOUT_FILENO, said);
    if (said != "ready") holder.End();
    return holder;
}

struct XServer {
    Child server;
    std::string display;
};

// -noreset: a desktop's server always has its window manager's connection, so it never starts
// afresh when the last of the test's connections ends, taking its selections and atoms along.
XServer StartXServer() {
    XServer x;
    std::string number;
    x.server = Spawn({"Xvfb", "-displayfd", std::to_string(kAnswerFd), "-nolisten", "tcp",
                      "-noreset", "-screen", "0", "320x240x24"},
                     {}, kAnswerFd, number);
    if (!number.empty()) x.display = ":" + number;
    return x;
}

// A window of the test's own that owns the tray's selection until the object goes, as a tray
// does.
class TraySelectionOwner {
public:
    explicit TraySelectionOwner(const std::string& display)
        : display_(XOpenDisplay(display.c_str())) {
        if (display_ == nullptr) return;
        const Window window =
            XCreateSimpleWindow(display_, DefaultRootWindow(display_), 0, 0, 1, 1, 0, 0, 0);
        const std::string name = "_NET_SYSTEM_TRAY_S" + std::to_string(DefaultScreen(display_));
        const Atom selection = XInternAtom(display_, name.c_str(), False);
        XSetSelectionOwner(display_, selection, window, CurrentTime);
        owned_ = XGetSelectionOwner(display_, selection) == window;
    }
    ~TraySelectionOwner() {
        if (display_ != nullptr) XCloseDisplay(display_);
    }
    TraySelectionOwner(const TraySelectionOwner&) = delete;
    TraySelectionOwner& operator=(const TraySelectionOwner&) = delete;
    bool Owned() const { return owned_; }

private:
    Display* display_;
    bool owned_ = false;
};

// The answer once it has come: a name that a program gave up, or a selection whose owner went,
// is gone once the bus or the server has noticed, a moment after the program ended.
Readiness Eventually(const std::function<Readiness()>& ask, Readiness expected) {
    Readiness answer = ask();
    for (int look = 0; look < 250 && answer != expected; ++look) {
        std::this_thread::sleep_for(std::chrono::milliseconds(20));
        answer = ask();
    }
    return answer;
}

class MachineReadinessLive : public testing::Test {
protected:
    test::TempFolder folder_;
    // No bus of the machine's own, unless the test names one (or starts one at the runtime
    // folder's "bus").
    test::ScopedVariable runtimeDir_{"XDG_RUNTIME_DIR", folder_.Path().string()};
    test::ScopedVariable sessionBus_{"DBUS_SESSION_BUS_ADDRESS", std::nullopt};
    test::ScopedVariable display_{"DISPLAY", std::nullopt};
};

TEST_F(MachineReadinessLive, TheTrayOfTheSessionBusAndOfTheXDisplay) {
    const Bus bus = StartBus(folder_, "session-bus");
    ASSERT_FALSE(bus.address.empty()) << "dbus-daemon did not start";
    const XServer x = StartXServer();
    ASSERT_FALSE(x.display.empty()) << "Xvfb did not start";
    {
        const test::ScopedVariable onBus("DBUS_SESSION_BUS_ADDRESS", bus.address);
        const test::ScopedVariable onX("DISPLAY", x.display);
        EXPECT_EQ(TrayReady(), Readiness::NotYet) << "neither has a tray yet";
        {
            Child watcher = HoldName(bus.address, "org.kde.StatusNotifierWatcher");
            ASSERT_TRUE(watcher.Running());
            EXPECT_EQ(TrayReady(), Readiness::Ready) << "the watcher's name is owned";
            watcher.End();
            EXPECT_EQ(Eventually(TrayReady, Readiness::NotYet), Readiness::NotYet)
                << "the watcher ended";
        }
        {
            const TraySelectionOwner tray(x.display);
            ASSERT_TRUE(tray.Owned());
            EXPECT_EQ(TrayReady(), Readiness::Ready) << "the X tray's selection is owned";
        }
        EXPECT_EQ(Eventually(TrayReady, Readiness::NotYet), Readiness::NotYet) << "the X tray went";
    }
    {
        const test::ScopedVariable onX("DISPLAY", x.display);
        EXPECT_EQ(TrayReady(), Readiness::NotYet) << "an X display without a tray, no bus";
        const TraySelectionOwner tray(x.display);
        ASSERT_TRUE(tray.Owned());
        EXPECT_EQ(TrayReady(), Readiness::Ready) << "an X tray, no bus";
    }
    {
        const test::ScopedVariable onBus("DBUS_SESSION_BUS_ADDRESS", bus.address);
        EXPECT_EQ(TrayReady(), Readiness::NotYet) << "a bus without a tray, no X display";
        const Child watcher = HoldName(bus.address, "org.kde.StatusNotifierWatcher");
        ASSERT_TRUE(watcher.Running());
        EXPECT_EQ(TrayReady(), Readiness::Ready) << "a watcher, no X display";
    }
    {
        const test::ScopedVariable onX("DISPLAY", ":" + std::to_string(getpid() % 1000 + 5000));
        EXPECT_EQ(TrayReady(), Readiness::CannotTell) << "DISPLAY names no server";
    }
}

// A server that hangs (here: stopped) is no display, and holds up neither this call nor the next.
TEST_F(MachineReadinessLive, AnXServerThatDoesNotAnswerIsNoDisplay) {
    XServer x = StartXServer();
    ASSERT_FALSE(x.display.empty()) << "Xvfb did not start";
    const test::ScopedVariable onX("DISPLAY", x.display);
    kill(x.server.Pid(), SIGSTOP);
    EXPECT_EQ(TrayReady(), Readiness::CannotTell);
    EXPECT_EQ(TrayReady(), Readiness::CannotTell);
    x.server.End();
}

TEST_F(MachineReadinessLive, ANameIsOwnedWhileAProgramHoldsIt) {
    const Bus bus = StartBus(folder_, "session-bus");
    ASSERT_FALSE(bus.address.empty()) << "dbus-daemon did not start";
    const test::ScopedVariable onBus("DBUS_SESSION_BUS_ADDRESS", bus.address);
    const auto owned = [] { return BusNameOwned("org.zorvi.TestService"); };
    EXPECT_EQ(owned(), Readiness::NotYet);
    Child holder = HoldName(bus.address, "org.zorvi.TestService");
    ASSERT_TRUE(holder.Running());
    EXPECT_EQ(owned(), Readiness::Ready);
    EXPECT_EQ(BusNameOwned("org.zorvi.TestServiceOther"), Readiness::NotYet);
    holder.End();
    EXPECT_EQ(Eventually(owned, Readiness::NotYet), Readiness::NotYet);
}

// Without DBUS_SESSION_BUS_ADDRESS the session bus is the one in the user's runtime folder, as
// systemd's user manager puts it there.
TEST_F(MachineReadinessLive, TheSessionBusOfTheRuntimeFolder) {
    const Bus bus = StartBus(folder_, "bus");
    ASSERT_FALSE(bus.address.empty()) << "dbus-daemon did not start";
    EXPECT_EQ(BusNameOwned("org.zorvi.TestService"), Readiness::NotYet);
    const Child holder = HoldName(bus.address, "org.zorvi.TestService");
    ASSERT_TRUE(holder.Running());
    EXPECT_EQ(BusNameOwned("org.zorvi.TestService"), Readiness::Ready);
    EXPECT_EQ(TrayReady(), Readiness::NotYet) << "a bus without a tray, no X display";
}

// NetworkManager's word where it owns its name on the system bus (here one of the test's own,
// named by DBUS_SYSTEM_BUS_ADDRESS as sd-bus reads it); the routes where it does not.
TEST_F(MachineReadinessLive, NetworkManagersStateWhereItRuns) {
    const Bus system = StartBus(folder_, "system-bus");
    ASSERT_FALSE(system.address.empty()) << "dbus-daemon did not start";
    const test::ScopedVariable onBus("DBUS_SYSTEM_BUS_ADDRESS", system.address);
    const Readiness routes = DefaultRouteIn("/proc", "/sys/class/net");
    EXPECT_EQ(NetworkReady(), routes) << "no NetworkManager";
    const struct {
        int state;
        Readiness readiness;
    } cases[] = {
        {70, Readiness::Ready},   // connected to the internet
        {60, Readiness::NotYet},  // to the site only
        {50, Readiness::NotYet},  // locally only
        {40, Readiness::NotYet},  // connecting
        {20, Readiness::NotYet},  // disconnected
    };
    for (const auto& c : cases) {
        const Child manager = HoldName(system.address, "org.freedesktop.NetworkManager", c.state);
        ASSERT_TRUE(manager.Running());
        EXPECT_EQ(NetworkReady(), c.readiness) << c.state;
    }
}

// The routes as ip(8) lists them: a default that is not unreachable, prohibited or a black hole,
// not on lo and not on a link without carrier.
bool IpListsADefaultRoute() {
    for (const char* family : {"-4", "-6"}) {
        const std::string command = std::string("ip -o ") + family + " route show default";
        FILE* listing = popen(command.c_str(), "r");
        if (listing == nullptr) continue;
        char line[1024];
        bool found = false;
        while (std::fgets(line, sizeof line, listing) != nullptr) {
            const std::string route = line;
            if (route.starts_with("default ") && route.find(" dev lo") == std::string::npos &&
                route.find("linkdown") == std::string::npos) {
                found = true;
            }
        }
        pclose(listing);
        if (found) return true;
    }
    return false;
}

// In a network namespace of its own (a user namespace too where the test may not make one
// alone) a process has no route but lo's. The answer: 0 NotYet, 1 Ready, 2 CannotTell; 77 when
// the system forbids namespaces.
int AnswerInANetworkNamespace(const std::function<Readiness()>& ask) {
    const pid_t child = fork();
    if (child == 0) {
        if (unshare(CLONE_NEWNET) != 0 && unshare(CLONE_NEWUSER | CLONE_NEWNET) != 0) _exit(77);
        switch (ask()) {
            case Readiness::NotYet: _exit(0);
            case Readiness::Ready: _exit(1);
            case Readiness::CannotTell: _exit(2);
        }
        _exit(3);
    }
    int status = 0;
    if (child < 0 || waitpid(child, &status, 0) != child || !WIFEXITED(status)) return -1;
    return WEXITSTATUS(status);
}

TEST_F(MachineReadinessLive, NoRouteInANetworkNamespaceOfItsOwn) {
    // No NetworkManager of the machine's: the routes alone answer, in the namespace and outside.
    const test::ScopedVariable noSystemBus("DBUS_SYSTEM_BUS_ADDRESS",
                                           "unix:path=" + folder_.File("no-system-bus"));
    const int inside = AnswerInANetworkNamespace(NetworkReady);
    if (inside == 77) GTEST_SKIP() << "this system lets the test make no network namespace";
    EXPECT_EQ(inside, 0) << "in a namespace without routes";
    EXPECT_EQ(AnswerInANetworkNamespace([] { return DefaultRouteIn("/proc", "/sys/class/net"); }),
              0);
    const Readiness outside = NetworkReady();
    EXPECT_EQ(outside, IpListsADefaultRoute() ? Readiness::Ready : Readiness::NotYet)
        << "the machine's own routes";
}

}  // namespace
}  // namespace zorvi::platform::test_machine_readiness_live_posix
