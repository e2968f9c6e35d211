#pragma once
// The watch over a desktop's top-level windows that the Linux window backends share: one thread
// alone speaks to the desktop (an X server, a compositor), follows its windows and puts each
// pending state on its program's first window; the launcher's threads read what it has found and
// never wait for the desktop. A backend gives the watch its windows through a WindowSource.

#include <cstdint>
#include <map>
#include <memory>
#include <string>
#include <string_view>
#include <vector>

#include "platform/program_windows.h"

namespace zorvi::platform {

// A top-level window as its backend names it, with the process that made it: 0 when the desktop
// does not tell. Then the window may tell its app id (Wayland's name for its program) and when it
// came, in clock ticks since boot as /proc tells a process's start (0: before the watch looked).
struct OwnedWindow {
    std::uint64_t window;
    long owner;
    std::string appId = {};
    unsigned long long cameAt = 0;
};

// Whether a window's app id names one of the files that a program's processes run (their names
// without folders): the same name in any case ("foot", "Xmessage" for xmessage), or its last part
// after a dot ("org.gnome.Nautilus" for nautilus).
bool AppIdNamesProgram(std::string_view appId, const std::vector<std::string>& fileNames);

struct WindowLook {
    bool managed = false;  // something puts states on windows (an X window manager, a compositor)
    std::vector<OwnedWindow> windows = {};  // in the order the desktop lists them
};

// One desktop's windows, used by the watch thread alone. Each wait for the desktop is bounded; a
// desktop that goes away or stops answering counts as lost.
class WindowSource {
public:
    virtual ~WindowSource() = default;
    virtual bool Connect() = 0;
    // Readable when the desktop has sent something; -1 once lost.
    virtual int NewsDescriptor() const = 0;
    // Takes in what the desktop has sent: whether the windows must be looked at again. It says
    // so until the next Look, however often it is asked.
    virtual bool TakeNews() = 0;
    virtual WindowLook Look() = 0;
    virtual void PutState(std::uint64_t window, WindowState state) = 0;
    // Sends the states put, where they are buffered.
    virtual void Flush() {}
    // Whether the desktop tells the states its windows hold, so that a state put counts as
    // applied only once the window holds it (a compositor may ignore a request).
    virtual bool TellsStates() const { return false; }
    virtual bool Holds(std::uint64_t /*window*/, WindowState /*state*/) const { return true; }
    virtual bool Lost() const = 0;
};

// Why a state has no effect on the desktop (say, a tiling compositor's maximized): such a state is
// not waited for but told at once. States not named take effect.
using StatesWithoutEffect = std::map<WindowState, std::string>;

// The windows of started programs as the source sees them, once it has connected (waited for at
// most a few seconds); null when it does not.
std::unique_ptr<ProgramWindows> WatchWindows(std::unique_ptr<WindowSource> source,
                                             StatesWithoutEffect withoutEffect = {});

}  // namespace zorvi::platform
