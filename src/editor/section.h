#pragma once
// One section of a launch list as the editor holds it. TSectionList owns the records and chains
// them; once a record is in a list, its Name, Next and Deleted change only through the list, so
// that the list's name count holds.

#include <string>

#include "list_format/list_entry.h"

namespace zorvi::editor {

// The values as the list holds them, so that a word or number that the panel cannot show is
// saved as it was; numbers at the widths of the editor's fields (entry_schema.h).
struct TSection : list_format::ListEntry {
    std::string
        StoredName;    // the name under which the section was last read from or written to a file
    std::string Name;  // the current name, as listed and written to `order`
    TSection* Next = nullptr;
    bool Deleted = false;
};

}  // namespace zorvi::editor
