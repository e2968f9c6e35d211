/*
 * Moves entries between a list's keys and ListEntry by walking the schema's rows. A row's member
 * pointer picks the field, and a row without a text pointer is taken as a number row. Reads follow
 * the table's order, writes the order that WriteOrder builds.
 */
#include "list_format/list_entry.h"

#include <algorithm>
#include <vector>

#include "list_format/entry_schema.h"

namespace zorvi::list_format {

namespace {

void ReadKey(const KeyRow& row, ListEntry& entry, KeyReader& reader, const std::string& section) {
    if (row.text) {
        entry.*row.text = ReadText(reader, section, row);
    } else {
        entry.*row.number = ReadNumber(reader, section, row);
    }
}

bool IsDefault(const KeyRow& row, const ListEntry& entry) {
    return row.text ? entry.*row.text == row.defaultWord : entry.*row.number == row.defaultNumber;
}

// The first lists' keys in their order, then the later ones in the table's.
std::vector<const KeyRow*> WriteOrder() {
    std::vector<const KeyRow*> rows;
    for (const KeyRow& row : EntryRows()) rows.push_back(&row);
    // Rows without a place rank 1000, behind the placed ones as long as places stay below that.
    // The sort must be stable to keep the table's order among them: places 2, -1, 0, -1 come out
    // as 0, 2, then the two unplaced rows as they stood.
    std::stable_sort(rows.begin(), rows.end(), [](const KeyRow* a, const KeyRow* b) {
        const auto rank = [](const KeyRow* row) {
            return row->firstListsPlace < 0 ? 1000 : row->firstListsPlace;
        };
        return rank(a) < rank(b);
    });
    return rows;
}

}  // namespace

ListEntry::ListEntry() {
    // The number fields have no initialiser of their own, so a field without a row would stay
    // indeterminate.
    for (const KeyRow& row : EntryRows()) {
        if (row.text) {
            this->*row.text = std::string(row.defaultWord);
        } else {
            this->*row.number = row.defaultNumber;
        }
    }
}

ListEntry ReadListEntry(KeyReader& reader, const std::string& section) {
    ListEntry entry;
    for (const KeyRow& row : EntryRows()) ReadKey(row, entry, reader, section);
    return entry;
}

ListEntry ReadEntryForRun(KeyReader& reader, const std::string& section) {
    ListEntry entry;
    for (const KeyRow& row : EntryRows()) {
        ReadKey(row, entry, reader, section);
        // Both stops rely on the table's order: a row standing before the one tested has already
        // been read.
        if (row.text == &ListEntry::Program && entry.Program.empty()) break;
        if (row.number == &ListEntry::Disabled && FlagIsOn(row, entry.Disabled)) break;
    }
    return entry;
}

std::string ReadText(KeyReader& reader, std::string_view section, const KeyRow& row) {
    return reader.ReadString(section, row.name, row.defaultWord);
}

std::int32_t ReadNumber(KeyReader& reader, std::string_view section, const KeyRow& row) {
    return reader.ReadInt(section, row.name, row.defaultNumber);
}

void WriteListEntry(const ListEntry& entry, const std::string& section, KeyWriter& writer) {
    // Sorted once, at the first write; the kept pointers need the table's rows to stay where they
    // are.
    static const std::vector<const KeyRow*> order = WriteOrder();
    for (const KeyRow* row : order) {
        // Holds is asked last, so the store is looked up only for a later key at its default.
        if (row->firstListsPlace < 0 && IsDefault(*row, entry) && !writer.Holds(section, row->name))
            continue;
        writer.WriteString(section, row->name,
                           row->text ? entry.*row->text : std::to_string(entry.*row->number));
    }
}

}  // namespace zorvi::list_format
