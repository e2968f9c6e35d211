#pragma once
// The `order` key as the editor reads and writes it.

#include <string>
#include <string_view>
#include <vector>

namespace zorvi::editor {

struct TSection;

// One name per comma-separated entry, untrimmed; an empty entry is a name, but a comma at the very
// end adds none: "a,,b" gives a, "", b and "a,b," gives a, b.
std::vector<std::string> SplitOrder(std::string_view order);

// The names of the live records from first on, joined by single commas, whole whatever their length.
std::string JoinOrder(const TSection* first);

}  // namespace zorvi::editor
