#include "platform/sway_windows.h"

#include <fcntl.h>
#include <poll.h>
#include <sys/socket.h>
#include <sys/un.h>
#include <unistd.h>

#include <cerrno>
#include <chrono>
#include <cstring>
#include <optional>
#include <utility>

#include "platform/sway_ipc.h"

namespace zorvi::platform {
namespace {

using Clock = std::chrono::steady_clock;
using std::chrono::milliseconds;

// How long sway may take to answer before it counts as gone.
constexpr milliseconds kAnswerBound{5000};

int ConnectTo(const std::string& path) {
    sockaddr_un address{};
    address.sun_family = AF_UNIX;
    if (path.empty() || path.size() >= sizeof address.sun_path) return -1;
    std::memcpy(address.sun_path, path.c_str(), path.size() + 1);
    const int socketFd = socket(AF_UNIX, SOCK_STREAM | SOCK_CLOEXEC | SOCK_NONBLOCK, 0);
    if (socketFd < 0) return -1;
    // A local socket connects at once or not at all.
    if (connect(socketFd, reinterpret_cast<const sockaddr*>(&address), sizeof address) != 0) {
        close(socketFd);
        return -1;
    }
    return socketFd;
}

// One connection: a message sent whole, frames read as they come. Every wait is bounded.
class Connection {
public:
    Connection() = default;
    ~Connection() {
        if (fd_ >= 0) close(fd_);
    }
    Connection(const Connection&) = delete;
    Connection& operator=(const Connection&) = delete;

    bool Open(const std::string& path) {
        fd_ = ConnectTo(path);
        return fd_ >= 0;
    }
    int Descriptor() const { return fd_; }
    bool Broken() const { return broken_; }

    bool Send(std::uint32_t type, std::string_view payload) {
        const std::string message = sway::Message(type, payload);
        const Clock::time_point deadline = Clock::now() + kAnswerBound;
        std::size_t sent = 0;
        while (!broken_ && sent < message.size()) {
            const ssize_t written =
                send(fd_, message.data() + sent, message.size() - sent, MSG_NOSIGNAL);
            if (written > 0) {
                sent += static_cast<std::size_t>(written);
            } else if (written < 0 && (errno == EAGAIN || errno == EINTR)) {
                if (!Await(POLLOUT, deadline)) broken_ = true;
            } else {
                broken_ = true;
            }
        }
        return !broken_;
    }

    // The next frame of this type, the frames of other types before it left aside.
    std::optional<sway::Frame> Answer(std::uint32_t type) {
        const Clock::time_point deadline = Clock::now() + kAnswerBound;
        for (;;) {
            while (std::optional<sway::Frame> frame = reader_.Next()) {
                if (frame->type == type) return frame;
            }
            if (broken_ || reader_.Broken() || !Await(POLLIN, deadline) || !ReadSome()) {
                broken_ = true;
                return std::nullopt;
            }
        }
    }

    // The frames already sent, without waiting.
    std::vector<sway::Frame> Waiting() {
        std::vector<sway::Frame> frames;
        for (;;) {
            const ssize_t got = ReadOnce();
            if (got == 0 || (got < 0 && errno != EAGAIN && errno != EINTR)) broken_ = true;
            if (got <= 0) break;
        }
        while (std::optional<sway::Frame> frame = reader_.Next()) {
            frames.push_back(std::move(*frame));
        }
        if (reader_.Broken()) broken_ = true;
        return frames;
    }

private:
    bool Await(short events, Clock::time_point deadline) {
        const auto left = std::chrono::ceil<milliseconds>(deadline - Clock::now()).count();
        if (left <= 0) return false;
        pollfd ready{fd_, events, 0};
        return poll(&ready, 1, static_cast<int>(left)) > 0;
    }

    ssize_t ReadOnce() {
        char bytes[65536];
        const ssize_t got = recv(fd_, bytes, sizeof bytes, 0);
        if (got > 0) reader_.Add(std::string_view(bytes, static_cast<std::size_t>(got)));
        return got;
    }

    bool ReadSome() {
        const ssize_t got = ReadOnce();
        return got > 0 || (got < 0 && (errno == EAGAIN || errno == EINTR));
    }

    int fd_ = -1;
    bool broken_ = false;
    sway::FrameReader reader_;
};

// Two connections, as sway sends events on a subscribed connection between its answers: one
// follows the window events, the other asks for the tree and sends commands.
class SwayWindows final : public WindowSource {
public:
    explicit SwayWindows(std::string socketPath) : path_(std::move(socketPath)) {}

    bool Connect() override {
        if (!events_.Open(path_) || !requests_.Open(path_)) return false;
        if (!events_.Send(sway::kSubscribe, R"(["window"])")) return false;
        const std::optional<sway::Frame> subscribed = events_.Answer(sway::kSubscribe);
        return subscribed && subscribed->payload.find("true") != std::string::npos;
    }

    int NewsDescriptor() const override { return Lost() ? -1 : events_.Descriptor(); }

    bool TakeNews() override {
        for (const sway::Frame& frame : events_.Waiting()) {
            if (frame.type == sway::kWindowEvent && sway::ChangesViews(frame.payload)) {
                dirty_ = true;
            }
        }
        return dirty_ && !Lost();
    }

    WindowLook Look() override {
        dirty_ = false;
        WindowLook look;
        look.managed = true;
        if (!requests_.Send(sway::kGetTree, "")) return look;
        const std::optional<sway::Frame> tree = requests_.Answer(sway::kGetTree);
        const std::optional<std::vector<sway::View>> views =
            tree ? sway::ViewsOfTree(tree->payload) : std::nullopt;
        if (!views) {
            unreadable_ = true;
            return look;
        }
        for (const sway::View& view : *views) look.windows.push_back({view.id, view.pid});
        return look;
    }

    // Maximized has no effect in sway (the watch is told so and never asks); minimized and
    // hidden both go to the scratchpad.
    void PutState(std::uint64_t window, WindowState state) override {
        if (state != WindowState::Minimized && state != WindowState::Hidden) return;
        if (requests_.Send(sway::kRunCommand, sway::ToScratchpad(window))) {
            // A view that closed in between makes the command fail; nothing more to do then.
            requests_.Answer(sway::kRunCommand);
        }
    }

    bool Lost() const override { return events_.Broken() || requests_.Broken() || unreadable_; }

private:
    std::string path_;
    Connection events_;
    Connection requests_;
    bool dirty_ = false;
    bool unreadable_ = false;  // sway's tree was not one: nothing it says can be trusted
};

}  // namespace

std::unique_ptr<WindowSource> SwayWindowSource(std::string socketPath) {
    return std::make_unique<SwayWindows>(std::move(socketPath));
}

}  // namespace zorvi::platform
