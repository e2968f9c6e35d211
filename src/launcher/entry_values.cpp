/*
 * Turns one section of a launch list into the values a run works with. The entry's text is read
 * first and then converted key by key, numbers with the help of their schema rows. An entry
 * without a program or switched off returns early with skip set, and the fields not reached keep
 * their defaults.
 */
#include "launcher/entry_values.h"

#include "list_format/entry_schema.h"
#include "list_format/list_words.h"

namespace zorvi::launcher {

using list_format::ListEntry;
using list_format::RowOf;
using list_format::RunNumber;

EntryValues ReadEntry(LaunchList& list, const std::string& sectionName) {
    EntryValues entry;
    // The callback must have run by the time ReadTogether returns, because given is used right
    // below.
    list.ReadTogether([&] { entry.given = list_format::ReadEntryForRun(list, sectionName); });
    const ListEntry& given = entry.given;
    // Set before the checks, so a disabled entry still carries its program.
    entry.start.program = given.Program;
    if (given.Program.empty()) {
        entry.skip = EntryValues::Skip::NoProgram;
        return entry;
    }
    if (list_format::FlagIsOn(RowOf(&ListEntry::Disabled), given.Disabled)) {
        entry.skip = EntryValues::Skip::Disabled;
        return entry;
    }
    entry.start.params = given.Params;
    // An empty Dir leaves start.directory at its default instead of setting an empty path.
    if (!given.Dir.empty()) entry.start.directory = given.Dir;
    entry.pauseBefore = RunNumber(RowOf(&ListEntry::PauseBefore), given.PauseBefore);
    entry.pauseAfter = RunNumber(RowOf(&ListEntry::PauseAfter), given.PauseAfter);
    // The field has 16 bits, so the cast keeps the number only while the FreeMem row's range stays
    // within 32767.
    entry.freeMegabytes =
        static_cast<std::int16_t>(RunNumber(RowOf(&ListEntry::FreeMem), given.FreeMem));
    entry.start.window = list_format::WindowStateFor(given.Window);
    entry.start.priority = list_format::PriorityFor(given.Priority);
    entry.wait = list_format::ProgramWaitFor(given.Wait);
    entry.waitTimeout = RunNumber(RowOf(&ListEntry::WaitTimeout), given.WaitTimeout);
    entry.onlyIf = ParseOnlyIf(given.OnlyIf);
    entry.startWhen = ParseStartWhen(given.StartWhen);
    entry.startTimeout = RunNumber(RowOf(&ListEntry::StartTimeout), given.StartTimeout);
    return entry;
}

}  // namespace zorvi::launcher
