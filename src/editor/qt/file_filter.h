#pragma once
// File dialog filters: the editor gives them as pairs of description and pattern separated by "|"
// ("Zorvi files|*.zrv|All files|*.*"); Qt wants one "Description (patterns)" per filter.

#include <string>
#include <string_view>
#include <vector>

namespace zorvi::editor::qt {

// "*.*" matches every file on Windows but only names with a dot elsewhere, so it becomes "*";
// a pattern list "*.a;*.b" becomes "*.a *.b". A description that already shows its patterns in
// parentheses is kept as it is.
std::vector<std::string> QtNameFilters(std::string_view filter);

}  // namespace zorvi::editor::qt
