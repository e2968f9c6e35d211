/*
 * Keeps no state: nothing is caught, and a pause sleeps its whole time and reports no stop.
 */
#include "platform/stop_request.h"

#include "platform/sleep.h"

namespace zorvi::platform {

void CatchStopRequests() {}

std::optional<int> PauseUnlessStopped(int milliseconds) {
    SleepMilliseconds(milliseconds);
    return std::nullopt;
}

void EndAsStoppedBy(int) {}

}  // namespace zorvi::platform
