#pragma once
// The records that runs keep of themselves (--keep-record, and every run at login): one folder
// per list in the user's runs folder, a file per run named after the time it began, the last
// kKeptRunsPerList of each list and at most kKeptRecordsBudget bytes in all.

#include <cstdint>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

namespace zorvi::timeline {

inline constexpr std::size_t kKeptRunsPerList = 10;
inline constexpr std::uint64_t kKeptRecordsBudget = 16ull * 1024 * 1024;

// The folder of a list's records: the list's name without its extension (ASCII letters, digits,
// '-' and '_' kept, the rest made '_', at most 40 of them), '-' and 16 hexadecimal digits of a
// hash of its whole path, so that lists of one name in different folders keep apart. The path
// should be the canonical one, so that every spelling of the list finds its records;
// ignoreCase for file systems that do (Windows), where the name is taken of the path in lower
// case.
std::string ListRecordsFolderName(std::string_view listPath, bool ignoreCase);

// The file of a run that began at utc (ISO 8601, "2026-12-18T09:11:00.123Z"), which sorts with
// the time: "2026-12-18T09-11-00.123Z.jsonl" (no ':', which Windows refuses in names). same: a
// number from 2 on, for a second run that began in the same millisecond.
std::string RecordFileName(std::string_view utc, int same = 1);

// The time a record's file name was made from, back as ISO 8601; none for other files.
std::optional<std::string> UtcOfRecordFileName(std::string_view fileName);

// Seconds since 1970 of an ISO 8601 time in UTC ("2026-12-18T09:11:00.123Z"); none when it is
// not one.
std::optional<std::int64_t> UnixSecondsOf(std::string_view utc);

struct KeptRecord {
    std::string folder;  // the list's folder, by name
    std::string name;    // the record's file
    std::uint64_t size = 0;
};

// Which records to delete so that each list keeps its last kKeptRunsPerList and all of them
// together at most budget bytes: the oldest first, across lists, but never the newest record of
// a list (the run that is going on, or the last one a user may look at). Files that are no
// records are left alone.
std::vector<KeptRecord> RecordsToRemove(std::vector<KeptRecord> records,
                                        std::size_t perList = kKeptRunsPerList,
                                        std::uint64_t budget = kKeptRecordsBudget);

}  // namespace zorvi::timeline
