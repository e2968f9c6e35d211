/*
 * Fills the numbered marks of a message in one pass from left to right.
 */
#include "editor/message_text.h"

namespace zorvi::editor {

std::string FilledIn(std::string_view text, const std::vector<std::string>& parts) {
    std::string filled;
    filled.reserve(text.size());
    for (std::size_t i = 0; i < text.size(); ++i) {
        // Only one digit counts: with two parts, "%12" gives the first part and then "2", while
        // "%0" stays as it is.
        const bool marked = text[i] == '%' && i + 1 < text.size() && text[i + 1] >= '1' &&
                            text[i + 1] <= '9' &&
                            static_cast<std::size_t>(text[i + 1] - '1') < parts.size();
        if (!marked) {
            filled += text[i];
            continue;
        }
        filled += parts[static_cast<std::size_t>(text[i + 1] - '1')];
        ++i;
    }
    return filled;
}

}  // namespace zorvi::editor
