#include "platform/shortened_text.h"

namespace zorvi::platform {

std::string ShortenedForDisplay(std::string_view text, std::size_t mostBytes) {
    constexpr std::string_view kEllipsis = "...";
    if (text.size() <= mostBytes) return std::string(text);
    if (mostBytes <= kEllipsis.size()) return std::string(kEllipsis.substr(0, mostBytes));
    std::size_t cut = mostBytes - kEllipsis.size();
    // Back to the lead byte of a UTF-8 character that the cut would split; text that is not
    // UTF-8 has no lead byte within reach and is cut where it is.
    std::size_t lead = cut;
    while (lead > 0 && lead + 3 > cut && (static_cast<unsigned char>(text[lead]) & 0xC0) == 0x80) {
        --lead;
    }
    if (lead < cut && (static_cast<unsigned char>(text[lead]) & 0xC0) == 0xC0) cut = lead;
    std::string shortened(text.substr(0, cut));
    shortened += kEllipsis;
    return shortened;
}

}  // namespace zorvi::platform
