/*
 * Runs a private dbus-daemon and the notification recorder as child processes, and points
 * DBUS_SESSION_BUS_ADDRESS at that daemon while the object lives. Start reads the address from a
 * pipe and sets the variable before it starts the recorder, which finds the bus through it. It
 * then waits for "ready" in the record file, the same file that NotificationCalls reads afresh on
 * each call. The destructor ends both children and restores the variable.
 */
#include "test_session_bus_posix.h"

#include <fcntl.h>
#include <poll.h>
#include <signal.h>
#include <spawn.h>
#include <sys/wait.h>
#include <unistd.h>

#include <chrono>
#include <cstdlib>
#include <fstream>
#include <thread>

extern char** environ;

namespace zorvi::integration {
namespace test_test_session_bus_posix {

constexpr int kBusAddressFd = 102;  // where dbus-daemon writes its address
constexpr int kBusStartTimeoutMs = 20000;

// Reads up to the newline, which is dropped. The timeout starts again for each byte, and a
// timeout, a read error or an end of file before the newline gives an empty string.
std::string ReadBusAddress(int fd) {
    std::string line;
    for (;;) {
        pollfd readable{fd, POLLIN, 0};
        if (poll(&readable, 1, kBusStartTimeoutMs) <= 0) return {};
        char c = 0;
        if (read(fd, &c, 1) != 1) return {};
        if (c == '\n') return line;
        line += c;
    }
}

// Returns 0 when the program cannot be started, which EndBusPart takes as nothing to end. The
// pipe's own descriptors close on exec, but the copy made by dup2 stays open in the child.
pid_t SpawnBusPart(const std::vector<std::string>& arguments, int addressFd = -1) {
    posix_spawn_file_actions_t actions;
    posix_spawn_file_actions_init(&actions);
    if (addressFd >= 0) posix_spawn_file_actions_adddup2(&actions, addressFd, kBusAddressFd);
    posix_spawn_file_actions_addopen(&actions, STDOUT_FILENO, "/dev/null", O_WRONLY, 0);
    std::vector<char*> argv;
    for (const std::string& argument : arguments)
        argv.push_back(const_cast<char*>(argument.c_str()));
    argv.push_back(nullptr);
    pid_t pid = 0;
    const int spawned = posix_spawnp(&pid, argv[0], &actions, nullptr, argv.data(), environ);
    posix_spawn_file_actions_destroy(&actions);
    return spawned == 0 ? pid : 0;
}

void EndBusPart(pid_t& pid) {
    if (pid <= 0) return;
    kill(pid, SIGTERM);
    // Reaps the child, so that no zombie is left.
    waitpid(pid, nullptr, 0);
    pid = 0;
}

}  // namespace test_test_session_bus_posix

using namespace test_test_session_bus_posix;

std::unique_ptr<TestSessionBus> TestSessionBus::Start(const std::filesystem::path& folder) {
    std::optional<std::string> previous;
    if (const char* address = std::getenv("DBUS_SESSION_BUS_ADDRESS")) previous = address;
    // Made before anything is started, so that each early return below runs the destructor, which
    // ends what did start and restores the variable.
    std::unique_ptr<TestSessionBus> bus(
        new TestSessionBus(folder / "notifications.txt", std::move(previous)));
    int ends[2];
    if (pipe2(ends, O_CLOEXEC) != 0) return nullptr;
    bus->daemon_ = SpawnBusPart({"dbus-daemon", "--session", "--nofork", "--nopidfile",
                                 "--address=unix:path=" + (folder / "bus").string(),
                                 "--print-address=" + std::to_string(kBusAddressFd)},
                                ends[1]);
    // While the parent held this end open, a daemon that died without writing would cause no end
    // of file, and the read would wait out its whole timeout.
    close(ends[1]);
    const std::string address = bus->daemon_ > 0 ? ReadBusAddress(ends[0]) : std::string();
    close(ends[0]);
    if (address.empty()) return nullptr;
    setenv("DBUS_SESSION_BUS_ADDRESS", address.c_str(), 1);
    bus->server_ = SpawnBusPart({ZORVI_NOTIFICATION_RECORDER_PATH, bus->record_.string()});
    const auto deadline =
        std::chrono::steady_clock::now() + std::chrono::milliseconds(kBusStartTimeoutMs);
    for (;;) {
        std::ifstream record(bus->record_);
        std::string first;
        if (std::getline(record, first) && first == "ready") return bus;
        if (bus->server_ <= 0 || std::chrono::steady_clock::now() >= deadline) return nullptr;
        std::this_thread::sleep_for(std::chrono::milliseconds(20));
    }
}

TestSessionBus::~TestSessionBus() {
    EndBusPart(server_);
    EndBusPart(daemon_);
    if (previousAddress_) {
        setenv("DBUS_SESSION_BUS_ADDRESS", previousAddress_->c_str(), 1);
    } else {
        unsetenv("DBUS_SESSION_BUS_ADDRESS");
    }
}

std::vector<std::string> TestSessionBus::NotificationCalls() const {
    std::vector<std::string> calls;
    std::ifstream record(record_);
    for (std::string line; std::getline(record, line);) {
        if (line != "ready") calls.push_back(line);
    }
    return calls;
}

}  // namespace zorvi::integration
