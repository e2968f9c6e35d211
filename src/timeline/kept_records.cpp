/*
 * Names the folders and files of kept run records, turns those names back into times, and picks
 * the records to delete. It touches no files: callers pass in names and sizes and get back names,
 * times or a list of records. The deletion choice relies on the naming, since it sorts by file
 * name and takes a name that does not parse back into a time as no record.
 */
#include "timeline/kept_records.h"

#include <algorithm>
#include <chrono>
#include <cstdio>
#include <map>

namespace zorvi::timeline {
namespace {

constexpr std::size_t kMaxStem = 40;
constexpr std::string_view kExtension = ".jsonl";

bool IsDigit(char c) { return c >= '0' && c <= '9'; }

// Hashes byte by byte with 64-bit FNV-1a; unsigned overflow wraps and is part of the method.
// Changing the constants or the case folding would give existing lists a new folder name, and
// their old records would no longer be found.
std::uint64_t Fnv1a(std::string_view text, bool ignoreCase) {
    std::uint64_t hash = 14695981039346656037ull;
    for (char c : text) {
        if (ignoreCase && c >= 'A' && c <= 'Z') c = static_cast<char>(c - 'A' + 'a');
        hash ^= static_cast<unsigned char>(c);
        hash *= 1099511628211ull;
    }
    return hash;
}

// Newest first: record names sort with their time.
bool Newer(const KeptRecord& a, const KeptRecord& b) { return a.name > b.name; }

}  // namespace

std::string ListRecordsFolderName(std::string_view listPath, bool ignoreCase) {
    std::string_view name = listPath;
    const std::size_t slash = name.find_last_of("/\\");
    if (slash != std::string_view::npos) name.remove_prefix(slash + 1);
    const std::size_t dot = name.rfind('.');
    // A leading dot does not count as the start of an extension, so ".zrv" keeps its whole name
    // and becomes "_zrv" rather than an empty stem.
    if (dot != std::string_view::npos && dot > 0) name = name.substr(0, dot);
    std::string stem;
    for (char c : name.substr(0, kMaxStem)) {
        if (ignoreCase && c >= 'A' && c <= 'Z') c = static_cast<char>(c - 'A' + 'a');
        const bool plain =
            (c >= 'a' && c <= 'z') || (c >= 'A' && c <= 'Z') || IsDigit(c) || c == '-' || c == '_';
        stem += plain ? c : '_';
    }
    if (stem.empty()) stem = "list";
    char hash[17];
    // The stem is cut and simplified, so only the hash of the full path tells similar lists apart.
    // It is padded to 16 digits, which with the closing null fill the 17 characters.
    std::snprintf(hash, sizeof hash, "%016llx",
                  static_cast<unsigned long long>(Fnv1a(listPath, ignoreCase)));
    return stem + "-" + hash;
}

std::string RecordFileName(std::string_view utc, int same) {
    std::string name(utc);
    std::replace(name.begin(), name.end(), ':', '-');
    if (same > 1) name += "-" + std::to_string(same);
    return name + std::string(kExtension);
}

std::optional<std::string> UtcOfRecordFileName(std::string_view fileName) {
    // "YYYY-MM-DDThh-mm-ss.mmmZ" then, maybe, "-N", then ".jsonl".
    constexpr std::string_view kShape = "0000-00-00T00-00-00.000Z";
    // This length check comes first because the subtraction and the indexing below depend on it.
    if (fileName.size() < kShape.size() + kExtension.size() ||
        fileName.substr(fileName.size() - kExtension.size()) != kExtension) {
        return std::nullopt;
    }
    for (std::size_t i = 0; i < kShape.size(); ++i) {
        const bool fits = kShape[i] == '0' ? IsDigit(fileName[i]) : fileName[i] == kShape[i];
        if (!fits) return std::nullopt;
    }
    const std::string_view rest =
        fileName.substr(kShape.size(), fileName.size() - kShape.size() - kExtension.size());
    // "-2" passes here; a lone "-" or "-2a" does not.
    if (!rest.empty()) {
        if (rest.size() < 2 || rest[0] != '-' ||
            !std::all_of(rest.begin() + 1, rest.end(), IsDigit)) {
            return std::nullopt;
        }
    }
    std::string utc(fileName.substr(0, kShape.size()));
    // Only the two dashes inside the time turn back into colons: "T09-11-00" becomes "T09:11:00",
    // while the dashes of the date stay.
    utc[13] = ':';
    utc[16] = ':';
    return utc;
}

std::optional<std::int64_t> UnixSecondsOf(std::string_view utc) {
    constexpr std::string_view kShape = "0000-00-00T00:00:00";
    if (utc.size() < kShape.size() || utc.back() != 'Z') return std::nullopt;
    for (std::size_t i = 0; i < kShape.size(); ++i) {
        const bool fits = kShape[i] == '0' ? IsDigit(utc[i]) : utc[i] == kShape[i];
        if (!fits) return std::nullopt;
    }
    const auto number = [&](std::size_t from, std::size_t count) {
        int value = 0;
        for (std::size_t i = from; i < from + count; ++i) value = value * 10 + (utc[i] - '0');
        return value;
    };
    using namespace std::chrono;
    const year_month_day date{year{number(0, 4)}, month{static_cast<unsigned>(number(5, 2))},
                              day{static_cast<unsigned>(number(8, 2))}};
    // ok() refuses days such as 30 February. Second 60 is let through for leap seconds and counts
    // as the first second of the next minute.
    if (!date.ok() || number(11, 2) > 23 || number(14, 2) > 59 || number(17, 2) > 60) {
        return std::nullopt;
    }
    const std::int64_t days = sys_days(date).time_since_epoch().count();
    // The fraction is dropped. "1970-01-02T00:01:05.900Z" gives 1 * 86400 + 60 + 5 = 86465.
    return days * 86400 + number(11, 2) * 3600 + number(14, 2) * 60 + number(17, 2);
}

std::vector<KeptRecord> RecordsToRemove(std::vector<KeptRecord> records, std::size_t perList,
                                        std::uint64_t budget) {
    records.erase(
        std::remove_if(records.begin(), records.end(),
                       [](const KeptRecord& record) { return !UtcOfRecordFileName(record.name); }),
        records.end());
    std::sort(records.begin(), records.end(), Newer);
    std::vector<KeptRecord> remove;
    std::vector<KeptRecord> kept;
    std::map<std::string, std::size_t> seen;
    // Walking from the newest, the first perList records of each folder are kept and the rest
    // removed: with perList 2, the third one seen goes. A perList of 0 acts as 1, so a list's
    // newest record survives.
    for (KeptRecord& record : records) {
        std::size_t& count = seen[record.folder];
        ++count;
        (count > std::max<std::size_t>(perList, 1) ? remove : kept).push_back(std::move(record));
    }
    std::uint64_t total = 0;
    for (const KeptRecord& record : kept) total += record.size;
    // Over the budget, the oldest go first; each list's newest stays.
    std::map<std::string, bool> newestSeen;
    std::vector<bool> isNewest(kept.size());
    for (std::size_t i = 0; i < kept.size(); ++i) {
        isNewest[i] = !newestSeen[kept[i].folder];
        newestSeen[kept[i].folder] = true;
    }
    // kept is sorted newest first, so this walks from the oldest and stops once the total fits.
    // With A 6, B 5, A 4 and a budget of 12, the total of 15 drops to 11 when the older A goes. If
    // only newest records are left, the total may stay above the budget.
    for (std::size_t i = kept.size(); i-- > 0 && total > budget;) {
        if (isNewest[i]) continue;
        total -= kept[i].size;
        remove.push_back(kept[i]);
    }
    return remove;
}

}  // namespace zorvi::timeline
