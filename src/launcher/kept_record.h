#pragma once
// The record that a run keeps of itself (--keep-record, every run at login): a new file in the
// list's folder of the user's runs folder, where the editor's Last runs finds it, and the oldest
// records deleted so that each list keeps its last ten and all of them stay within a budget.

#include <memory>
#include <string>

#include "launcher/report_outlets.h"
#include "platform/run_log.h"

namespace zorvi::launcher {

struct KeptRecordFile {
    std::unique_ptr<platform::RunLog> file;  // null, with error set, when none could be opened
    std::string path;
    std::string error;
};

// The record of the list's run that began at utc (as the record's first line says it). separator
// is the system's: where it is '\', names are compared without regard to case.
KeptRecordFile OpenKeptRecord(const std::string& list, const std::string& utc, char separator,
                              RunLogs& logs);

}  // namespace zorvi::launcher
