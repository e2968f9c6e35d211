#include "launcher/entry_values.h"

#include "launcher/list_values.h"
#include "list_format/list_keys.h"
#include "list_format/list_words.h"

namespace zorvi::launcher {

using namespace list_format;

namespace {

EntryValues ReadEach(LaunchList& list, const std::string& sectionName) {
    EntryValues entry;
    entry.start.program = list.ReadString(sectionName, kProgram, "");
    if (entry.start.program.empty()) {
        entry.skip = EntryValues::Skip::NoProgram;
        return entry;
    }
    entry.disabledValue = list.ReadInt(sectionName, kDisabled, 0);
    if (LowByteIsOne(entry.disabledValue)) {
        entry.skip = EntryValues::Skip::Disabled;
        return entry;
    }

    std::string directory = list.ReadString(sectionName, kDir, "");
    entry.start.params = list.ReadString(sectionName, kParams, "");
    entry.pauseBeforeValue = list.ReadInt(sectionName, kPauseBefore, 0);
    entry.pauseAfterValue = list.ReadInt(sectionName, kPauseAfter, 0);
    entry.windowWord = list.ReadString(sectionName, kWindow, "norm");
    entry.priorityWord = list.ReadString(sectionName, kPriority, "norm");
    entry.freeMegabytesValue = list.ReadInt(sectionName, kFreeMem, 0);
    entry.waitWord = list.ReadString(sectionName, kWait, WaitWordFor(platform::ProgramWait::None));
    entry.waitTimeoutValue = list.ReadInt(sectionName, kWaitTimeout, kDefaultWaitTimeoutMs);

    entry.pauseBefore = PauseMilliseconds(entry.pauseBeforeValue);
    entry.pauseAfter = PauseMilliseconds(entry.pauseAfterValue);
    entry.freeMegabytes = ClampedToNonNegative16Bits(entry.freeMegabytesValue);
    entry.start.window = WindowStateFor(entry.windowWord);
    entry.start.priority = PriorityFor(entry.priorityWord);
    entry.wait = ProgramWaitFor(entry.waitWord);
    entry.waitTimeout = WaitTimeoutMilliseconds(entry.waitTimeoutValue);
    if (!directory.empty()) entry.start.directory = std::move(directory);
    return entry;
}

}  // namespace

EntryValues ReadEntry(LaunchList& list, const std::string& sectionName) {
    EntryValues entry;
    list.ReadTogether([&] { entry = ReadEach(list, sectionName); });
    return entry;
}

}  // namespace zorvi::launcher
