/*
 * Keeps a table of windows and their processes, which Told and Gone change, and marks it dirty for
 * TakeNews until Look hands out a copy.
 */
#include "platform/bus_windows_posix.h"

namespace zorvi::platform {

int BusWindows::NewsDescriptor() const { return lost_ ? -1 : sd_->get_fd(bus_.get()); }

bool BusWindows::TakeNews() {
    // One process call may leave further messages queued inside sd-bus, where the descriptor no
    // longer shows them, so it is repeated until nothing is left or it fails.
    for (;;) {
        const int processed = sd_->process(bus_.get(), nullptr);
        if (processed < 0) lost_ = true;
        if (processed <= 0) break;
    }
    return dirty_ && !lost_;
}

WindowLook BusWindows::Look() {
    dirty_ = false;
    WindowLook look;
    look.managed = true;
    for (const auto& [id, pid] : windows_) look.windows.push_back({id, pid});
    return look;
}

bool BusWindows::OpenBus(std::uint64_t timeoutUs) {
    if (sd_ == nullptr) return false;
    sd_bus* bus = nullptr;
    if (sd_->open_user(&bus) < 0) return false;
    // Owned before the timeout is set, so a failure there does not leak the connection.
    bus_.reset(bus);
    return sd_->set_method_call_timeout(bus, timeoutUs) >= 0;
}

void BusWindows::Told(std::uint64_t id, long pid) {
    if (pid <= 0) return;
    windows_[id] = pid;
    dirty_ = true;
}

void BusWindows::Gone(std::uint64_t id) {
    if (windows_.erase(id) != 0) dirty_ = true;
}

}  // namespace zorvi::platform
