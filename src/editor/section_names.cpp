/*
 * Folds names for hashing and compares them directly by the same rule, trimmed and with a to z
 * raised, so two names are the same exactly when their keys are equal.
 */
#include "editor/section_names.h"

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
    // Lengths are compared after trimming, so outer blanks cannot make names differ.
    if (a.size() != b.size()) return false;
    for (std::size_t i = 0; i < a.size(); ++i) {
        if (UpperAscii(a[i]) != UpperAscii(b[i])) return false;
    }
    return true;
}

}  // namespace zorvi::editor
