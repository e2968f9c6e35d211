/*
 * Waits on nanosleep, going on with the time left whenever a signal handler cuts it short.
 */
#include "platform/sleep.h"

#include <sched.h>

#include <cerrno>
#include <ctime>

namespace zorvi::platform {

void SleepMilliseconds(int milliseconds) {
    if (milliseconds <= 0) {
        sched_yield();
        return;
    }
    // 1500 gives 1 s and 500000000 ns; nanosleep rejects a nanosecond part of a whole second.
    timespec remaining{milliseconds / 1000, static_cast<long>(milliseconds % 1000) * 1000000L};
    while (nanosleep(&remaining, &remaining) != 0 && errno == EINTR) {
    }
}

}  // namespace zorvi::platform
