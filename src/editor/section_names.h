#pragma once
// Section names compare as the launch list's INI sections do: the letters a to z equal their
// capitals, every other byte only itself.

#include <string>
#include <string_view>
#include <unordered_map>

namespace zorvi::editor {

struct TSection;

std::string UpperSectionName(std::string_view name);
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
