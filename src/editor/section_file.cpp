#include "editor/section_file.h"

#include <cstdint>
#include <string>

#include "editor/section.h"
#include "editor/section_list.h"
#include "profile/profile_file.h"

namespace zorvi::editor {

void ReadSection(const std::string& name, TSection& record, ProfileFile& file) {
    record.StoredName = name;
    record.Name = name;
    record.Program = file.ReadString(name, "program");
    record.Dir = file.ReadString(name, "dir");
    record.Params = file.ReadString(name, "params");
    record.Priority = file.ReadString(name, "priority");
    record.Window = file.ReadString(name, "window");
    // Keep the low bits of the 32-bit value: the widths of the editor's fields.
    record.PauseBefore = static_cast<std::uint16_t>(file.ReadInt(name, "pause_before", 0));
    record.PauseAfter = static_cast<std::uint16_t>(file.ReadInt(name, "pause_after", 0));
    record.Disabled = static_cast<std::int8_t>(
        static_cast<std::uint8_t>(file.ReadInt(name, "disabled", 0) & 0xFF));
    record.FreeMem = static_cast<std::uint16_t>(file.ReadInt(name, "freemem", 0));
}

void WriteSection(TSection& record, ProfileFile& file, const TSectionList& list) {
    const auto removeUnlessLive = [&](const std::string& name) {
        if (!list.BorneByOther(record, name)) file.RemoveSection(name);
    };
    if (record.StoredName != record.Name) {
        removeUnlessLive(record.StoredName);
        record.StoredName = record.Name;
    }
    if (record.Deleted) {
        removeUnlessLive(record.StoredName);
        return;
    }
    WriteSectionValues(record, record.StoredName, file);
}

void WriteSectionValues(const TSection& record, const std::string& section, ProfileFile& file) {
    file.WriteString(section, "program", record.Program);
    file.WriteString(section, "dir", record.Dir);
    file.WriteString(section, "params", record.Params);
    file.WriteString(section, "priority", record.Priority);
    file.WriteString(section, "window", record.Window);
    file.WriteString(section, "pause_before", std::to_string(record.PauseBefore));
    file.WriteString(section, "pause_after", std::to_string(record.PauseAfter));
    file.WriteString(section, "disabled", std::to_string(static_cast<int>(record.Disabled)));
    file.WriteString(section, "freemem", std::to_string(record.FreeMem));
}

}  // namespace zorvi::editor
