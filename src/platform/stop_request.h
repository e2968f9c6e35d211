#pragma once
// Requests from outside to end the launcher early: on POSIX the signals SIGTERM, SIGINT and
// SIGHUP, which are caught so that the launcher can clean up first. Windows sends the launcher
// nothing of the kind (it has no console), so there the pauses simply run their time.

#include <optional>

namespace zorvi::platform {

// Catches the stop signals from now on. A signal that the launcher was started with ignored (as
// nohup ignores SIGHUP, or a shell SIGINT for a background job) stays ignored.
void CatchStopRequests();

// Waits the given milliseconds (0 still gives up the rest of the time slice), or less when a stop
// is asked. Returns the number of the signal that asked for the stop, at once when one was asked
// before, or none when the time ran out.
std::optional<int> PauseUnlessStopped(int milliseconds);

// Ends the process as the signal would have ended it, so that its parent sees it killed by that
// signal; to be called after cleaning up. Returns only where that cannot be done.
void EndAsStoppedBy(int signalNumber);

}  // namespace zorvi::platform
