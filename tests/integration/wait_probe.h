#pragma once
// What the wait probe asks of the system it runs on.

#include <string>

namespace zorvi::wait_probe {

struct WindowRequest {
    int lifeMs = 0;         // how long the window stays before the probe ends
    bool withPid = true;    // X11: whether the window carries _NET_WM_PID
    std::string shownFile;  // written once the window is on the screen
};

// Shows one top-level window, writes shownFile, keeps the window lifeMs, then returns. X11: writes
// the window's state as the server holds it at the end into shownFile + ".state".
// False when there is nowhere to show it.
bool ShowWindowFor(const WindowRequest& request);

// Starts a copy of this program with these arguments and returns without waiting for it.
bool StartCopy(const char* self, const std::string& arguments);

void SleepMs(int milliseconds);
// Once parent, the process that started this one, has ended, stays stayMs, then leaves its
// session (POSIX setsid), as a program that detaches itself does. Nothing where there are no
// sessions.
void LeaveSessionAfterParentEnds(long parent, int stayMs);
// Writes the time into file, whole or not at all.
void WriteShown(const std::string& file);
long ProcessId();
// Writes 1 MB blocks to file, each flushed to the disk, for milliseconds.
void WriteToDiskFor(const std::string& file, int milliseconds);

}  // namespace zorvi::wait_probe
