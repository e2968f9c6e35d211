#pragma once
// File dialog filters: the editor gives them as pairs of description and pattern separated by "|"
// ("Zorvi files|*.zrv|All files|*.*"); Qt wants one "Description (patterns)" per filter.

#include <string>
#include <string_view>
#include <vector>

namespace zorvi::editor::qt {

struct NameFilter {
    std::string text;              // as Qt shows and reads it: "Zorvi files (*.zrv)"
    bool executablesOnly = false;  // the pattern was platform::kExecutableFilesPattern
};

// "*.*" matches every file on Windows but only names with a dot elsewhere, so it becomes "*";
// a pattern list "*.a;*.b" becomes "*.a *.b"; the executables pattern matches every name, and the
// dialog then shows only the files that may be run. A description that already shows its patterns
// in parentheses is kept as it is.
std::vector<NameFilter> QtNameFilters(std::string_view filter);

}  // namespace zorvi::editor::qt
