#pragma once
// One entry of a launch list as the run takes it: the entry read in the run's order of reads, its
// numbers held to their ranges and its words turned into values, for the run and for a check of
// the list alike.

#include <cstdint>
#include <string>
#include <vector>

#include "launcher/entry_conditions.h"
#include "launcher/launch_list.h"
#include "list_format/list_entry.h"
#include "platform/process.h"

namespace zorvi::launcher {

struct EntryValues {
    // Why the entry is passed over; the reads stop there.
    enum class Skip { None, NoProgram, Disabled };
    Skip skip = Skip::None;

    platform::ProcessStart start;
    std::int32_t pauseBefore = 0;
    std::int32_t pauseAfter = 0;
    std::int16_t freeMegabytes = 0;
    platform::ProgramWait wait = platform::ProgramWait::None;
    std::int32_t waitTimeout = 0;
    std::vector<Condition> onlyIf;
    std::vector<Condition> startWhen;
    std::int32_t startTimeout = 0;

    // As the list gives it, for a check to tell what the run changes.
    list_format::ListEntry given;
};

EntryValues ReadEntry(LaunchList& list, const std::string& sectionName);

}  // namespace zorvi::launcher
