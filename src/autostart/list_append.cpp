/*
 * Adds programs to a launch list: it picks free section names, extends the order in [config], then
 * writes one section per program through FileKeys.
 */
#include "autostart/list_append.h"

#include "list_format/entry_schema.h"
#include "list_format/file_keys.h"

namespace zorvi::autostart {

using namespace list_format;

std::vector<std::string> AppendPrograms(ProfileFile& list,
                                        const std::vector<AutostartProgram>& programs) {
    std::vector<std::string> given;
    for (const AutostartProgram& program : programs) given.push_back(program.name);
    // Chosen before anything is written, against the list's own names. names[i] belongs to
    // programs[i], which the loop below relies on.
    const std::vector<std::string> names = SectionNamesFor(given, list.SectionNames());

    // [config] first, so that a new list begins with it.
    FileKeys keys(list);
    std::string order = ReadText(keys, kConfig, config::Order());
    // The comma goes in only after earlier text: "a,b" with c becomes "a,b,c", an empty order just
    // "c".
    for (const std::string& section : names) order += (order.empty() ? "" : ",") + section;
    keys.WriteString(kConfig, config::Order().name, order);
    for (std::size_t i = 0; i < programs.size(); ++i) {
        ListEntry entry;
        entry.Program = programs[i].program;
        entry.Dir = programs[i].directory;
        entry.Params = programs[i].params;
        WriteListEntry(entry, names[i], keys);
    }
    return names;
}

}  // namespace zorvi::autostart
