#pragma once
// Moving section records between the editor's list and a launch list file.

#include <string>

namespace zorvi {
class ProfileFile;
}

namespace zorvi::editor {

struct TSection;
class TSectionList;

// Fills record from section [name]: the texts and words whole, the numbers at the editor's widths.
void ReadSection(const std::string& name, TSection& record, ProfileFile& file);

// Writes the keys of record into [section] as a list entry is written; the record stays as it is.
void WriteSectionValues(const TSection& record, const std::string& section, ProfileFile& file);

// The save's step for one record of list, where a rename reaches the file: the section of the
// record's former name is removed and its stored name moved on to its current one; a deleted
// record has its section removed, a live one is written. A removal is skipped when a live record
// of list other than this one bears that name, so no write of a live record is ever undone.
void WriteSection(TSection& record, ProfileFile& file, const TSectionList& list);

}  // namespace zorvi::editor
