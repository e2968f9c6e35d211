#include "editor/section_names.h"

#include "editor/section.h"

namespace zorvi::editor {

namespace {
char UpperAscii(char c) { return c >= 'a' && c <= 'z' ? static_cast<char>(c - 'a' + 'A') : c; }
}  // namespace

std::string UpperSectionName(std::string_view name) {
    std::string upper(name);
    for (char& c : upper) c = UpperAscii(c);
    return upper;
}

bool SameSectionName(std::string_view a, std::string_view b) {
    if (a.size() != b.size()) return false;
    for (std::size_t i = 0; i < a.size(); ++i) {
        if (UpperAscii(a[i]) != UpperAscii(b[i])) return false;
    }
    return true;
}

LiveSectionNames::LiveSectionNames(const TSection* first) {
    for (const TSection* s = first; s; s = s->Next) {
        if (!s->Deleted) ++counts_[UpperSectionName(s->Name)];
    }
}

bool LiveSectionNames::BorneByOther(const TSection& self, std::string_view name) const {
    auto found = counts_.find(UpperSectionName(name));
    if (found == counts_.end()) return false;
    const bool selfBearsIt = !self.Deleted && SameSectionName(self.Name, name);
    return found->second > (selfBearsIt ? 1 : 0);
}

}  // namespace zorvi::editor
