#pragma once
// Waiting without a window to look after.

namespace zorvi::platform {

// Waits the given milliseconds; 0 still gives up the rest of the time slice.
void SleepMilliseconds(int milliseconds);

}  // namespace zorvi::platform
