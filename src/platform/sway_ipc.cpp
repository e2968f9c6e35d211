/*
 * Turns sway's socket bytes into typed frames and reads their JSON payloads, without touching a
 * socket. Received bytes gather in FrameReader through Add, and Next cuts whole frames off the
 * front until too few bytes are left. The caller hands a payload on to the JSON readers, which
 * answer nullopt or false for text of the wrong shape. Message builds the same frame layout for
 * sending.
 */
#include "platform/sway_ipc.h"

#include <nlohmann/json.hpp>

#include <algorithm>
#include <cstring>

namespace zorvi::platform::sway {
namespace {

using Json = nlohmann::json;

constexpr std::string_view kMagic = "i3-ipc";
// 6 + 2 * 4 = 14 bytes: the length is at offset 6 and the type at offset 10.
constexpr std::size_t kHeaderSize = kMagic.size() + 2 * sizeof(std::uint32_t);
// Far beyond the tree of any desktop; a length above it is not the protocol's.
constexpr std::uint32_t kMostPayload = 64u << 20;

// Copies the bytes, as offset 6 need not be aligned for a 32-bit number; the caller makes sure
// that four bytes are there.
std::uint32_t NumberAt(const std::string& bytes, std::size_t at) {
    std::uint32_t number = 0;
    std::memcpy(&number, bytes.data() + at, sizeof number);
    return number;
}

// Without exceptions: text that is not JSON is a value that is discarded.
Json Parse(std::string_view json) { return Json::parse(json.begin(), json.end(), nullptr, false); }

void CollectViews(const Json& node, std::vector<View>& views, int depth) {
    // A tree deeper than this is not a desktop's; its rest is left alone rather than the stack.
    if (depth > 256 || !node.is_object()) return;
    const auto id = node.find("id");
    const auto pid = node.find("pid");
    // A node without a positive pid is no view itself, but its children are still searched.
    if (id != node.end() && id->is_number_unsigned() && pid != node.end() &&
        pid->is_number_integer() && pid->get<long>() > 0) {
        views.push_back({id->get<std::uint64_t>(), pid->get<long>()});
    }
    for (const char* children : {"nodes", "floating_nodes"}) {
        const auto list = node.find(children);
        if (list == node.end() || !list->is_array()) continue;
        for (const Json& child : *list) CollectViews(child, views, depth + 1);
    }
}

}  // namespace

std::string Message(std::uint32_t type, std::string_view payload) {
    const auto length = static_cast<std::uint32_t>(payload.size());
    std::string message(kMagic);
    message.append(reinterpret_cast<const char*>(&length), sizeof length);
    message.append(reinterpret_cast<const char*>(&type), sizeof type);
    message.append(payload);
    return message;
}

void FrameReader::Add(std::string_view bytes) { buffer_.append(bytes); }

std::optional<Frame> FrameReader::Next() {
    if (broken_) return std::nullopt;
    // Compares as much of the magic as has come: "i3-" waits for more, "i3x" breaks the reader at
    // once, and an empty buffer passes.
    const std::size_t seen = std::min(buffer_.size(), kMagic.size());
    if (std::string_view(buffer_).substr(0, seen) != kMagic.substr(0, seen)) {
        broken_ = true;
        return std::nullopt;
    }
    if (buffer_.size() < kHeaderSize) return std::nullopt;
    const std::uint32_t length = NumberAt(buffer_, kMagic.size());
    // Checked before the wait below, so that a nonsense length does not make the buffer grow for a
    // frame that never completes.
    if (length > kMostPayload) {
        broken_ = true;
        return std::nullopt;
    }
    if (buffer_.size() < kHeaderSize + length) return std::nullopt;
    Frame frame{NumberAt(buffer_, kMagic.size() + sizeof length),
                buffer_.substr(kHeaderSize, length)};
    // What follows the frame stays for the next call: of 40 bytes with a payload of 5, 19 go and
    // 21 remain.
    buffer_.erase(0, kHeaderSize + length);
    return frame;
}

std::optional<std::vector<View>> ViewsOfTree(std::string_view json) {
    const Json tree = Parse(json);
    if (!tree.is_object()) return std::nullopt;
    std::vector<View> views;
    CollectViews(tree, views, 0);
    return views;
}

bool ChangesViews(std::string_view json) {
    const Json event = Parse(json);
    if (!event.is_object()) return false;
    const auto change = event.find("change");
    if (change == event.end() || !change->is_string()) return false;
    const std::string& word = change->get_ref<const std::string&>();
    return word == "new" || word == "close";
}

bool CommandsSucceeded(std::string_view json) {
    const Json answers = Parse(json);
    // An empty list confirms no command, so it counts as failure.
    if (!answers.is_array() || answers.empty()) return false;
    for (const Json& answer : answers) {
        const auto success = answer.is_object() ? answer.find("success") : answer.end();
        if (!answer.is_object() || success == answer.end() || !success->is_boolean() ||
            !success->get<bool>()) {
            return false;
        }
    }
    return true;
}

std::string ToScratchpad(std::uint64_t id) {
    return "[con_id=" + std::to_string(id) + "] move scratchpad";
}

}  // namespace zorvi::platform::sway
