#include "editor/section_file.h"

#include <cstdint>
#include <string>
#include <string_view>

#include "editor/section.h"
#include "editor/section_list.h"
#include "list_format/list_keys.h"
#include "list_format/list_words.h"
#include "profile/profile_file.h"

namespace zorvi::editor {

using namespace list_format;

void ReadSection(const std::string& name, TSection& record, ProfileFile& file) {
    record.StoredName = name;
    record.Name = name;
    record.Program = file.ReadString(name, kProgram);
    record.Dir = file.ReadString(name, kDir);
    record.Params = file.ReadString(name, kParams);
    record.Priority = file.ReadString(name, kPriority);
    record.Window = file.ReadString(name, kWindow);
    // Pauses are kept whole, as the launcher reads them; the others keep the low bits of the
    // 32-bit value: the widths of the editor's fields.
    record.PauseBefore = file.ReadInt(name, kPauseBefore, 0);
    record.PauseAfter = file.ReadInt(name, kPauseAfter, 0);
    record.Disabled = static_cast<std::int8_t>(
        static_cast<std::uint8_t>(file.ReadInt(name, kDisabled, 0) & 0xFF));
    record.FreeMem = static_cast<std::uint16_t>(file.ReadInt(name, kFreeMem, 0));
    record.Wait = file.ReadString(name, kWait, WaitWordFor(platform::ProgramWait::None));
    record.WaitTimeout = file.ReadInt(name, kWaitTimeout, kDefaultWaitTimeoutMs);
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
    file.WriteString(section, kProgram, record.Program);
    file.WriteString(section, kDir, record.Dir);
    file.WriteString(section, kParams, record.Params);
    file.WriteString(section, kPriority, record.Priority);
    file.WriteString(section, kWindow, record.Window);
    file.WriteString(section, kPauseBefore, std::to_string(record.PauseBefore));
    file.WriteString(section, kPauseAfter, std::to_string(record.PauseAfter));
    file.WriteString(section, kDisabled, std::to_string(static_cast<int>(record.Disabled)));
    file.WriteString(section, kFreeMem, std::to_string(record.FreeMem));
    // The wait keys came after the nine above: a list without them keeps its bytes. A key that the
    // section already holds is always written, so that a change back to the default is saved and
    // a record written into another record's former section does not inherit that one's wait.
    const auto writeUnlessDefault = [&](std::string_view key, const std::string& value,
                                        bool isDefault) {
        if (!isDefault || file.Read(section, key)) file.WriteString(section, key, value);
    };
    writeUnlessDefault(kWait, record.Wait, record.Wait == WaitWordFor(platform::ProgramWait::None));
    writeUnlessDefault(kWaitTimeout, std::to_string(record.WaitTimeout),
                       record.WaitTimeout == kDefaultWaitTimeoutMs);
}

}  // namespace zorvi::editor
