#pragma once
// The `order` key as the editor reads and writes it.

#include <string>
#include <string_view>
#include <vector>

namespace zorvi::editor {

// One name per comma-separated entry, untrimmed; empty entries are passed over: "a,,b" and "a,b,"
// give a, b. An empty name can be neither shown for editing nor saved (the name check refuses it),
// and the launcher skips it as a missing section, so an entry without a name costs nothing here,
// however many of them a list holds.
std::vector<std::string> SplitOrder(std::string_view order);

}  // namespace zorvi::editor
