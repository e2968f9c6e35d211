#pragma once
// Moving one section record between the editor's list and a launch list file.

#include <string>

#include "editor/section_names.h"

namespace zorvi {
class ProfileFile;
}

namespace zorvi::editor {

struct TSection;

// Fills record from section [name]: the five texts whole, the numbers cut to the editor's widths
// (16 bits unsigned for the pauses and megabytes, 8 bits signed for `disabled`).
void ReadSection(const std::string& name, TSection& record, ProfileFile& file);

// Writes record under its current name, first removing the section of its former name when it was
// renamed; a deleted record has its section removed instead. A removal is skipped when a live record
// other than this one bears that name, so no write of a live record is ever undone.
void WriteSection(TSection& record, ProfileFile& file, const LiveSectionNames& liveNames = {});

}  // namespace zorvi::editor
