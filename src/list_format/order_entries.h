#pragma once
// The `order` key split into the sections it names, once as each program splits it.
//
// Both split at every ",", blanks kept, and differ only in the empty entries. The launcher asks
// for the section of every entry and skips one without a program like any other, so an empty
// entry costs it one read and it keeps the split it has always had. The editor makes one record
// per entry, and a record without a name can be neither shown for editing nor saved (the name
// check refuses it), so it passes over them: a list of nothing but commas opens at once as an
// empty list.

#include <string>
#include <string_view>
#include <vector>

namespace zorvi::list_format {

// Every text between two ",": a final "," gives one more, empty entry, and an empty text gives
// one empty entry.
std::vector<std::string> LauncherOrderEntries(std::string_view order);

// The entries that are not empty: "a,,b" and "a,b," give a, b; "" and ",," give none.
std::vector<std::string> EditorOrderNames(std::string_view order);

}  // namespace zorvi::list_format
