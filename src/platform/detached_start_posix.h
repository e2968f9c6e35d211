#pragma once
// Starting a program in a session of its own by fork and exec, for the cases posix_spawn cannot
// serve. A close-on-exec pipe tells the caller whether the exec succeeded: it closes without a word
// when the program runs, and carries the error number when the child could not start it.

namespace zorvi::platform {

struct DetachedStart {
    const char* path = nullptr;       // the program's file, not searched in PATH
    char* const* argv = nullptr;      // its arguments, the program's name first, null ended
    const char* directory = nullptr;  // the program's working directory; null: the caller's
    bool idleScheduling = false;      // SCHED_IDLE from its first instruction on
    int errorOutput = -1;             // the program's standard error; -1 keeps the caller's
    // An intermediate child starts the program and exits at once, so the program belongs to the
    // system's reaper and never lingers as a zombie of a caller that does not collect its children.
    bool throughIntermediate = false;
};

// Returns 0 once the program runs (not when it ends), else the system's error number; child, when
// given, gets the program's process id (0 when it runs through an intermediate). Only
// async-signal-safe calls run after fork, as a threaded caller requires.
int StartDetached(const DetachedStart& start, int* child = nullptr);

}  // namespace zorvi::platform
