#pragma once
// One process as /proc/PID/stat tells it: what the family of a started program and the owner of
// started programs both read.

namespace zorvi::platform {

struct ProcessStat {
    char state = '?';
    long parent = 0;
    long session = 0;
    unsigned long long started = 0;  // in clock ticks since boot: with the id, names one process
    // Its CPU time and that of the children it has collected, in clock ticks.
    unsigned long long cpuTicks = 0;
};

// False when the process is gone (or /proc cannot be read).
bool ReadProcessStat(long pid, ProcessStat& stat);

// Neither a zombie nor on its way out.
inline bool Running(const ProcessStat& stat) { return stat.state != 'Z' && stat.state != 'X'; }

}  // namespace zorvi::platform
