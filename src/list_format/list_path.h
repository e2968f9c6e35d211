#pragma once
// Where a launch list named on a command line is.

#include <functional>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

namespace zorvi::list_format {

// A name without the path separator anywhere is a bare file name in the working folder: the
// folder, the separator and the name, the separator added even after a root folder's own ("/"
// gives "//l.zrv", "C:\" gives "C:\\l.zrv"). Any other name is a path and is used as it is,
// quotes and blanks included. workingFolder is asked only for a bare name; when it has none,
// neither is there a path.
std::optional<std::string> ListPathFor(
    std::string_view name, char separator,
    const std::function<std::optional<std::string>()>& workingFolder);

// Where the system hands over separate arguments (POSIX), the words from first on are one list
// name, joined by one blank, so that a name with blanks may be given with or without quotes.
std::string ListNameFromWords(const std::vector<std::string>& words, std::size_t first = 0);

}  // namespace zorvi::list_format
