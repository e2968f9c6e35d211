/*
 * Parses each .rec file of a folder line by line into a struct and sorts the structs by start
 * time; a probe's unfinished .part file is passed over.
 */
#include "probe_records.h"

#include <algorithm>
#include <fstream>

namespace zorvi::integration {
namespace test_probe_records {

ProbeRecord ReadOne(const std::filesystem::path& file) {
    ProbeRecord record;
    std::ifstream in(file, std::ios::binary);
    std::string line;
    while (std::getline(in, line)) {
        // Only the first blank splits: "cwd /tmp/a b" gives the value "/tmp/a b". A line without a
        // blank is all item, with an empty value.
        const std::size_t blank = line.find(' ');
        const std::string item = line.substr(0, blank);
        const std::string value = blank == std::string::npos ? "" : line.substr(blank + 1);
        if (item == "time") record.startMs = std::stoll(value);
        if (item == "cwd") record.directory = value;
        if (item == "priority") record.priority = value;
        if (item == "mark") record.mark = value;
        if (item == "cmdline") record.commandLine = value;
        if (item == "arg") record.args.push_back(value);
    }
    return record;
}

}  // namespace test_probe_records

using namespace test_probe_records;

std::vector<ProbeRecord> ReadProbeRecords(const std::filesystem::path& directory) {
    std::vector<ProbeRecord> records;
    for (const auto& entry : std::filesystem::directory_iterator(directory)) {
        if (entry.path().extension() == ".rec") records.push_back(ReadOne(entry.path()));
    }
    // Probes started in the same millisecond keep the order in which the directory was read.
    std::stable_sort(
        records.begin(), records.end(),
        [](const ProbeRecord& a, const ProbeRecord& b) { return a.startMs < b.startMs; });
    return records;
}

}  // namespace zorvi::integration
