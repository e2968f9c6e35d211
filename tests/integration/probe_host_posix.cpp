/*
 * Asks the kernel about the calling process itself: the process argument 0 in both scheduling
 * calls means the caller.
 */
#include <sched.h>
#include <sys/resource.h>
#include <unistd.h>

#include "probe_host.h"

namespace zorvi::probe {

std::string PriorityRecord() {
    const int policy = sched_getscheduler(0);
    // A policy outside these three, such as SCHED_FIFO, is written as "realtime".
    const char* name = policy == SCHED_IDLE    ? "idle"
                       : policy == SCHED_OTHER ? "other"
                       : policy == SCHED_BATCH ? "batch"
                                               : "realtime";
    return std::string("policy=") + name + " nice=" + std::to_string(getpriority(PRIO_PROCESS, 0));
}

std::string RawCommandLine() { return {}; }

long ProcessId() { return static_cast<long>(getpid()); }

}  // namespace zorvi::probe
