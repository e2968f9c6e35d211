#pragma once
// What the window sources that listen on the session bus share (KWin's scripts, Zorvi's GNOME
// Shell extension): the connection, the windows told so far with their processes, and the news
// taken in as sd-bus dispatches it.

#include <cstdint>
#include <map>

#include "platform/sd_bus_posix.h"
#include "platform/window_watch_posix.h"

namespace zorvi::platform {

class BusWindows : public WindowSource {
public:
    int NewsDescriptor() const override;
    bool TakeNews() override;
    WindowLook Look() override;
    bool Lost() const override { return lost_; }

protected:
    BusWindows() : sd_(LoadSdBus()) {}
    // Opens the user's session bus with calls bounded by timeoutUs; false without it.
    bool OpenBus(std::uint64_t timeoutUs);
    void Told(std::uint64_t id, long pid);  // a window came (a process of 0 is left out)
    void Gone(std::uint64_t id);

    const SdBus* sd_;
    OwnedBus bus_;

private:
    // The windows by the desktop's ids, in the order the ids were given, with their processes.
    std::map<std::uint64_t, long> windows_;
    bool dirty_ = false;
    bool lost_ = false;
};

}  // namespace zorvi::platform
