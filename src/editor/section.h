#pragma once
// One section of a launch list as the editor holds it. TSectionList owns the records and chains
// them; once a record is in a list, its Name, Next and Deleted change only through the list, so
// that the list's name count holds.

#include <cstdint>
#include <string>

#include "list_format/list_keys.h"
#include "list_format/list_words.h"

namespace zorvi::editor {

struct TSection {
    std::string
        StoredName;    // the name under which the section was last read from or written to a file
    std::string Name;  // the current name, as listed and written to `order`
    std::int8_t Disabled = 0;
    std::string Program;
    std::string Dir;
    std::string Params;
    // As the list holds them: the launcher waits up to a day, so they are wider than the panel's
    // arrows go.
    std::int32_t PauseBefore = 0;
    std::int32_t PauseAfter = 0;
    std::string Priority;
    std::string Window;
    std::uint16_t FreeMem = 0;
    // As the list holds them, so that a word or number that the panel cannot show is saved as it
    // was: a missing `wait` reads as "none", a missing `wait_timeout` as the launcher's default.
    std::string Wait{list_format::WaitWordFor(platform::ProgramWait::None)};
    std::int32_t WaitTimeout = list_format::kDefaultWaitTimeoutMs;
    TSection* Next = nullptr;
    bool Deleted = false;
};

}  // namespace zorvi::editor
