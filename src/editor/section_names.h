#pragma once
// Section names compare as the launch list's INI sections do: blanks around a name do not count,
// the letters a to z equal their capitals, every other byte only itself. Two names that compare
// equal stand for one section of the file.

#include <string>
#include <string_view>
#include <unordered_map>

namespace zorvi::editor {

struct TSection;

// The form of a name under which all names of the same section are equal.
std::string SectionKey(std::string_view name);
bool SameSectionName(std::string_view a, std::string_view b);

// How many live records bear each name, so that a save can tell whether removing a section would
// take away one that a live record stands in.
class LiveSectionNames {
public:
    LiveSectionNames() = default;
    explicit LiveSectionNames(const TSection* first);  // counts first and the records after it

    // True when a live record other than self bears name.
    bool BorneByOther(const TSection& self, std::string_view name) const;

private:
    std::unordered_map<std::string, int> counts_;
};

}  // namespace zorvi::editor
