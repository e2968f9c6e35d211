/*
 * Opens a new record file for one run of a list, then clears out old records. Each list has its
 * own folder below the runs folder, and the file gets a name not yet taken there. If a folder or
 * the file cannot be had, the result comes back early without an open file.
 */
#include "launcher/kept_record.h"

#include <algorithm>
#include <vector>

#include "timeline/kept_records.h"

namespace zorvi::launcher {

KeptRecordFile OpenKeptRecord(const std::string& list, const std::string& utc, char separator,
                              RunLogs& logs) {
    KeptRecordFile kept;
    const std::optional<std::string> runs = logs.RunRecordsFolder(kept.error);
    if (!runs) return kept;
    const std::string sep(1, separator);
    const std::string listFolder =
        timeline::ListRecordsFolderName(logs.CanonicalListPath(list), separator == '\\');
    const std::string folder = *runs + sep + listFolder;
    if (!logs.MakeFolders(folder, kept.error)) return kept;

    // Two runs of one list in the same millisecond each get a file of their own.
    std::vector<std::string> names;
    for (const platform::FolderItem& item : logs.FolderItems(folder)) names.push_back(item.name);
    std::string name;
    // Counts up until a name is free: with the names for 1 and 2 taken, 3 is used. This ends only
    // because RecordFileName gives each number a different name.
    for (int same = 1;; ++same) {
        name = timeline::RecordFileName(utc, same);
        if (std::find(names.begin(), names.end(), name) == names.end()) break;
    }
    kept.path = folder + sep + name;
    kept.file = logs.OpenRecordFile(kept.path, kept.error);
    if (!kept.file) return kept;

    // Reached only with the new file open, so a run that gets no record removes none. The records
    // of all lists are gathered, since the choice is made over them together.
    std::vector<timeline::KeptRecord> records;
    for (const platform::FolderItem& listItem : logs.FolderItems(*runs)) {
        if (!listItem.isFolder) continue;
        for (const platform::FolderItem& item : logs.FolderItems(*runs + sep + listItem.name)) {
            if (!item.isFolder) records.push_back({listItem.name, item.name, item.size});
        }
    }
    for (const timeline::KeptRecord& old : timeline::RecordsToRemove(std::move(records))) {
        logs.RemoveRecord(*runs + sep + old.folder + sep + old.name);
    }
    return kept;
}

}  // namespace zorvi::launcher
