#include "editor/section_names.h"

#include "editor/section.h"
#include "profile/profile_document.h"

namespace zorvi::editor {

namespace {
char UpperAscii(char c) { return c >= 'a' && c <= 'z' ? static_cast<char>(c - 'a' + 'A') : c; }
}  // namespace

std::string SectionKey(std::string_view name) {
    std::string upper(TrimProfileBlanks(name));
    for (char& c : upper) c = UpperAscii(c);
    return upper;
}

bool SameSectionName(std::string_view a, std::string_view b) {
    a = TrimProfileBlanks(a);
    b = TrimProfileBlanks(b);
    if (a.size() != b.size()) return false;
    for (std::size_t i = 0; i < a.size(); ++i) {
        if (UpperAscii(a[i]) != UpperAscii(b[i])) return false;
    }
    return true;
}

LiveSectionNames::LiveSectionNames(const TSection* first) {
    for (const TSection* s = first; s; s = s->Next) {
        if (!s->Deleted) ++counts_[SectionKey(s->Name)];
    }
}

bool LiveSectionNames::BorneByOther(const TSection& self, std::string_view name) const {
    auto found = counts_.find(SectionKey(name));
    if (found == counts_.end()) return false;
    const bool selfBearsIt = !self.Deleted && SameSectionName(self.Name, name);
    return found->second > (selfBearsIt ? 1 : 0);
}

}  // namespace zorvi::editor
