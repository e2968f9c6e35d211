#pragma once
// Names of the test lists that the Test button writes.

#include <cstdint>
#include <string>

namespace zorvi::editor {

// folder, the separator, "ZorviTemporary", number in decimal, ".zrv". The folder is taken as it
// stands: one that ends in a separator gives two in a row, which every system reads as one.
std::string TestListPath(const std::string& folder, char separator, std::uint64_t number);

}  // namespace zorvi::editor
