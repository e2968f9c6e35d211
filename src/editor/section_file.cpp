/*
 * Carries one record at a time between the list and the file, through FileKeys and the shared list
 * entry functions. WriteSection asks the list before each removal, so the list's name count must
 * be up to date when a save runs.
 */
#include "editor/section_file.h"

#include <string>

#include "editor/section.h"
#include "editor/section_list.h"
#include "list_format/entry_schema.h"
#include "list_format/file_keys.h"
#include "profile/profile_file.h"

namespace zorvi::editor {

using namespace list_format;

void ReadSection(const std::string& name, TSection& record, ProfileFile& file) {
    record.StoredName = name;
    record.Name = name;
    FileKeys keys(file);
    // Assigns only the ListEntry part, so Next and Deleted keep their values.
    static_cast<ListEntry&>(record) = ReadListEntry(keys, name);
    for (const KeyRow& row : EntryRows()) {
        if (row.number) record.*row.number = AtEditorWidth(row, record.*row.number);
    }
}

void WriteSection(TSection& record, ProfileFile& file, const TSectionList& list) {
    const auto removeUnlessLive = [&](const std::string& name) {
        if (!list.BorneByOther(record, name)) file.RemoveSection(name);
    };
    // The rename comes before the deletion: a record stored as A, renamed to B and then deleted
    // has both sections removed, unless another live record bears the name.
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
    FileKeys keys(file);
    WriteListEntry(record, section, keys);
}

}  // namespace zorvi::editor
