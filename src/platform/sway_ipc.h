#pragma once
// sway's IPC, the i3 protocol over a Unix socket: the messages' frames, and what the launcher
// reads from the answers (the views of the tree with their processes, the window events that
// change the list of views, whether commands succeeded). Plain C++ over bytes and JSON text.

#include <cstdint>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

namespace zorvi::platform::sway {

// The message types the launcher sends, and the event it follows.
constexpr std::uint32_t kRunCommand = 0;
constexpr std::uint32_t kSubscribe = 2;
constexpr std::uint32_t kGetTree = 4;
constexpr std::uint32_t kWindowEvent = 0x80000003;

// A message as sent: "i3-ipc", the payload's length and the type (the machine's byte order), and
// the payload.
std::string Message(std::uint32_t type, std::string_view payload);

struct Frame {
    std::uint32_t type = 0;
    std::string payload = {};
};

// Cuts the bytes read from the socket into frames, however they arrive.
class FrameReader {
public:
    void Add(std::string_view bytes);
    // The next whole frame, nullopt until one has come.
    std::optional<Frame> Next();
    // The bytes are not the protocol's (or announce a frame beyond any tree's size): the
    // connection is of no more use.
    bool Broken() const { return broken_; }

private:
    std::string buffer_;
    bool broken_ = false;
};

// A program's window as the compositor holds it: its container's id and its process.
struct View {
    std::uint64_t id = 0;
    long pid = 0;
};

// The views of a tree (GET_TREE's answer) in the tree's order, tiled and floating, those in the
// scratchpad among them; nullopt when the text is not a tree.
std::optional<std::vector<View>> ViewsOfTree(std::string_view json);

// Whether a window event adds a view or takes one away.
bool ChangesViews(std::string_view json);

// Whether every command of a RUN_COMMAND answer succeeded.
bool CommandsSucceeded(std::string_view json);

// The command that hides a view in the scratchpad, from where "scratchpad show" brings it back.
std::string ToScratchpad(std::uint64_t id);

}  // namespace zorvi::platform::sway
