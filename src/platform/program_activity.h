#pragma once
// How busy a started program and the processes it started have been: their CPU time and the
// bytes they read and wrote, for a wait until the program has settled.

#include <cstdint>
#include <map>
#include <utility>

#include "platform/process.h"
#include "platform/quiet_stretch.h"

namespace zorvi::platform {

struct ProcessUse {
    std::uint64_t cpuUs = 0;
    std::uint64_t ioBytes = 0;
};

// The program's running processes now, each known by its id and its start (ids are given again).
using FamilyUse = std::map<std::pair<long, std::uint64_t>, ProcessUse>;
// Empty once neither the program nor a process of its runs.
FamilyUse FamilyUseOf(const StartResult& started);

// The family's use so far as counters that only grow, from one look at its processes after
// another: what each process used since the last look, and the whole use of one that came since.
// A process that ends between two looks takes its last moments with it; the parent that collects
// it adds the child's time to its own on POSIX, which then counts.
class FamilyActivity {
public:
    void Add(const FamilyUse& now);
    QuietReading Reading(std::uint64_t atUs) const { return {atUs, cpuUs_, ioBytes_}; }

private:
    FamilyUse last_;
    std::uint64_t cpuUs_ = 0;
    std::uint64_t ioBytes_ = 0;
};

}  // namespace zorvi::platform
