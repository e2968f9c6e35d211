#pragma once
// One entry of a launch list read as the run reads it, in the run's order of reads, for the run
// and for a check of the list alike.

#include <cstdint>
#include <string>

#include "launcher/launch_list.h"
#include "platform/process.h"

namespace zorvi::launcher {

struct EntryValues {
    // Why the entry is passed over; the reads stop there.
    enum class Skip { None, NoProgram, Disabled };
    Skip skip = Skip::None;

    platform::ProcessStart start;
    std::int32_t pauseBefore = 0;  // held in 0..a day
    std::int32_t pauseAfter = 0;
    std::int16_t freeMegabytes = 0;  // held in 0..32767
    platform::ProgramWait wait = platform::ProgramWait::None;
    std::int32_t waitTimeout = 0;  // 1..a day

    // As the list gives them, for a check to tell what the run changes.
    std::int32_t disabledValue = 0;
    std::int32_t pauseBeforeValue = 0;
    std::int32_t pauseAfterValue = 0;
    std::int32_t freeMegabytesValue = 0;
    std::int32_t waitTimeoutValue = 0;
    std::string windowWord;
    std::string priorityWord;
    std::string waitWord;
};

// Reads program, disabled (only when there is a program), then dir, params, pause_before,
// pause_after, window, priority, freemem, wait and wait_timeout (only when the entry is not
// disabled).
EntryValues ReadEntry(LaunchList& list, const std::string& sectionName);

}  // namespace zorvi::launcher
