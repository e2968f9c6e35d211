#include "autostart/list_append.h"

#include "list_format/list_keys.h"

namespace zorvi::autostart {

using namespace list_format;

std::vector<std::string> AppendPrograms(ProfileFile& list,
                                        const std::vector<AutostartProgram>& programs) {
    std::vector<std::string> given;
    for (const AutostartProgram& program : programs) given.push_back(program.name);
    const std::vector<std::string> names = SectionNamesFor(given, list.SectionNames());

    // [config] first, so that a new list begins with it.
    std::string order = list.ReadString(kConfig, kOrder);
    for (const std::string& section : names) order += (order.empty() ? "" : ",") + section;
    list.WriteString(kConfig, kOrder, order);
    for (std::size_t i = 0; i < programs.size(); ++i) {
        const AutostartProgram& program = programs[i];
        const std::string& section = names[i];
        list.WriteString(section, kProgram, program.program);
        list.WriteString(section, kDir, program.directory);
        list.WriteString(section, kParams, program.params);
        list.WriteString(section, kPriority, "norm");
        list.WriteString(section, kWindow, "norm");
        list.WriteString(section, kPauseBefore, "0");
        list.WriteString(section, kPauseAfter, "0");
        list.WriteString(section, kDisabled, "0");
        list.WriteString(section, kFreeMem, "0");
    }
    return names;
}

}  // namespace zorvi::autostart
