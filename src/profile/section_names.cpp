/*
 * Trims the blanks around a section name before ignoring its ASCII case, for a key or for a direct
 * comparison.
 */
#include "profile/section_names.h"

#include "profile/ascii_case.h"
#include "profile/profile_document.h"

namespace zorvi {

std::string SectionKey(std::string_view name) { return AsciiLowered(TrimProfileBlanks(name)); }

bool SameSectionName(std::string_view a, std::string_view b) {
    return EqualIgnoringAsciiCase(TrimProfileBlanks(a), TrimProfileBlanks(b));
}

}  // namespace zorvi
