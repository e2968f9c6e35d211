#pragma once
// The records that probes leave, read back for the integration tests.

#include <cstdint>
#include <filesystem>
#include <string>
#include <vector>

namespace zorvi::integration {

struct ProbeRecord {
    std::int64_t startMs = 0;  // milliseconds since the epoch
    std::string directory;
    std::string priority;
    std::string mark;
    std::string commandLine;        // Windows only
    std::vector<std::string> args;  // args[0] is the program as the probe saw it
    std::vector<std::string> Params() const { return {args.begin() + 1, args.end()}; }
};

// Every whole record in the directory, earliest start first.
std::vector<ProbeRecord> ReadProbeRecords(const std::filesystem::path& directory);

}  // namespace zorvi::integration
