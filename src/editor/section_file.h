#pragma once
// Moving section records between the editor's list and a launch list file.

#include <string>

namespace zorvi {
class ProfileFile;
}

namespace zorvi::editor {

struct TSection;
class TSectionList;

// Fills record from section [name]: the texts and the wait word whole, the pauses and the wait's
// timeout whole, the other numbers cut to the editor's widths (16 bits unsigned for the megabytes,
// 8 bits signed for `disabled`).
void ReadSection(const std::string& name, TSection& record, ProfileFile& file);

// Writes the nine keys of record into [section], and `wait` and `wait_timeout` where they differ
// from their defaults or the section already holds them; the record stays as it is.
void WriteSectionValues(const TSection& record, const std::string& section, ProfileFile& file);

// The save's step for one record of list, where a rename reaches the file: the section of the
// record's former name is removed and its stored name moved on to its current one; a deleted
// record has its section removed, a live one is written. A removal is skipped when a live record
// of list other than this one bears that name, so no write of a live record is ever undone.
void WriteSection(TSection& record, ProfileFile& file, const TSectionList& list);

}  // namespace zorvi::editor
