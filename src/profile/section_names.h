#pragma once
// Section names compare as the launch list's INI sections do: blanks around a name do not count,
// the letters a to z equal their capitals, every other byte only itself. Two names that compare
// equal stand for one section of the file.

#include <string>
#include <string_view>

namespace zorvi {

// The form of a name under which all names of the same section are equal.
std::string SectionKey(std::string_view name);
bool SameSectionName(std::string_view a, std::string_view b);

}  // namespace zorvi
