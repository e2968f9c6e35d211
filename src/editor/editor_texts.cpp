/*
 * Puts values and a language's words into the editor's texts. A file filter is cut at its bars,
 * and the built-in English descriptions are swapped for the language's, while patterns stay as
 * they are.
 */
#include "editor/editor_texts.h"

#include <string_view>

namespace zorvi::editor {

std::string WithValue(const std::string& text, const std::string& value) {
    const std::size_t at = text.find("%s");
    if (at == std::string::npos) return text;
    // The 2 skips "%s" itself; value is not searched again, so a "%s" inside it stays.
    return text.substr(0, at) + value + text.substr(at + 2);
}

namespace {
// The description as the language has it: the built-in English words at its start replaced.
std::string TranslatedDescription(std::string_view description, const TEditorTexts& texts) {
    const struct {
        std::string_view english;
        const std::string& translated;
    } words[] = {{"Zorvi files", texts.ZorviFiles},
                 {"Language files", texts.LanguageFiles},
                 {"All files", texts.AllFiles},
                 {"Programs", texts.Programs}};
    for (const auto& word : words) {
        // Only the start must match, so "Programs (x)" keeps its " (x)"; a description shorter
        // than the word simply fails to match.
        if (description.substr(0, word.english.size()) == word.english) {
            return word.translated + std::string(description.substr(word.english.size()));
        }
    }
    return std::string(description);
}
}  // namespace

std::string TranslatedFilter(const std::string& filter, const TEditorTexts& texts) {
    std::string result;
    std::size_t start = 0;
    for (int part = 0;; ++part) {
        const std::size_t bar = filter.find('|', start);
        // For "Zorvi files|*.zrv" the bar at 11 ends part 0; part 1 starts at 12 and, with no
        // further bar, runs to the end.
        const std::string_view piece =
            std::string_view(filter).substr(start, bar == std::string::npos ? bar : bar - start);
        // Descriptions and patterns alternate; only the descriptions are words.
        result += part % 2 == 0 ? TranslatedDescription(piece, texts) : std::string(piece);
        if (bar == std::string::npos) break;
        result += '|';
        start = bar + 1;
    }
    return result;
}

}  // namespace zorvi::editor
