#pragma once
// Whether something has been quiet for a stretch: the machine (an entry's start_when=idle) or a
// started program with its children (wait=settled). Readings of two counters that only grow, a
// CPU time and an I/O figure, are taken now and then; it is quiet once the growth of both over
// the last stretch stays under their limits.

#include <cstdint>
#include <deque>
#include <optional>

namespace zorvi::platform {

struct QuietLimits {
    std::uint64_t stretchUs;
    // Of the time between two readings: CPU time (a share of one CPU, or of the whole machine
    // when the counter is already divided by the CPUs), and I/O as its counter counts it (time
    // stalled, or bytes) per second of that time.
    double cpuShare;
    double ioPerSecond;
};

struct QuietReading {
    std::uint64_t atUs = 0;
    std::uint64_t cpuUs = 0;
    std::optional<std::uint64_t> io;  // none where it cannot be read: CPU alone then tells
};

struct QuietShares {
    double cpuShare = 0;
    std::optional<double> ioPerSecond;
    std::uint64_t overUs = 0;
};

class QuietStretch {
public:
    explicit QuietStretch(QuietLimits limits) : limits_(limits) {}

    // Takes a reading; readings that go back (a counter reset, a process gone from a sum) begin
    // the stretch again.
    void Add(const QuietReading& reading);
    // Begins the stretch again with the next reading.
    void Clear() { readings_.clear(); }
    // Quiet over the whole last stretch: readings cover at least the stretch, and the growth from
    // the newest reading at least a stretch old to the last one is within the limits. Growth over
    // more than one and a half stretches tells nothing: a burst of the last second would hide in
    // the average of a minute.
    bool Quiet() const;
    // The shares over that stretch (or over what the readings cover so far).
    std::optional<QuietShares> Shares() const;

private:
    QuietLimits limits_;
    std::deque<QuietReading> readings_;
};

}  // namespace zorvi::platform
