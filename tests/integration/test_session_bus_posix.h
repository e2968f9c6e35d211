#pragma once
// A session bus of the test's own (dbus-daemon) with the tests' notification server on it, named
// to the launchers that the test starts by DBUS_SESSION_BUS_ADDRESS.

#include <sys/types.h>

#include <filesystem>
#include <memory>
#include <optional>
#include <string>
#include <vector>

namespace zorvi::integration {

class TestSessionBus {
public:
    // Null when dbus-daemon or the server does not start.
    static std::unique_ptr<TestSessionBus> Start(const std::filesystem::path& folder);
    ~TestSessionBus();
    TestSessionBus(const TestSessionBus&) = delete;
    TestSessionBus& operator=(const TestSessionBus&) = delete;

    // The calls the notification server got, one line each, without its "ready".
    std::vector<std::string> NotificationCalls() const;

private:
    TestSessionBus(std::filesystem::path record, std::optional<std::string> previousAddress)
        : record_(std::move(record)), previousAddress_(std::move(previousAddress)) {}

    pid_t daemon_ = 0;
    pid_t server_ = 0;
    std::filesystem::path record_;
    std::optional<std::string> previousAddress_;
};

}  // namespace zorvi::integration
