/*
 * Turns the editor's bar-separated filter text into Qt's name filters. The text is cut at its
 * bars, the parts are taken two by two as description and pattern, and each pattern list is
 * rewritten in Qt's form unless the description already shows one.
 */
#include "editor/qt/file_filter.h"

#include "platform/file_system_style.h"

namespace zorvi::editor::qt {

namespace {

// The parts are views into the given text, which must outlive them. A closing bar yields an empty
// last part: "a|" gives "a" and "".
std::vector<std::string_view> SplitBars(std::string_view text) {
    std::vector<std::string_view> parts;
    std::size_t start = 0;
    while (start <= text.size()) {
        const std::size_t bar = text.find('|', start);
        const std::size_t end = bar == std::string_view::npos ? text.size() : bar;
        parts.push_back(text.substr(start, end - start));
        if (bar == std::string_view::npos) break;
        start = bar + 1;
    }
    return parts;
}

// Empty patterns are skipped, so "*.a;;*.*" gives "*.a *"; when nothing is left, the result is
// "*".
std::string QtPatterns(std::string_view patterns) {
    std::string result;
    std::size_t start = 0;
    while (start <= patterns.size()) {
        const std::size_t semicolon = patterns.find(';', start);
        const std::size_t end = semicolon == std::string_view::npos ? patterns.size() : semicolon;
        std::string_view one = patterns.substr(start, end - start);
        if (one == "*.*") one = "*";
        if (!one.empty()) {
            if (!result.empty()) result += ' ';
            result += one;
        }
        if (semicolon == std::string_view::npos) break;
        start = semicolon + 1;
    }
    return result.empty() ? "*" : result;
}

}  // namespace

std::vector<NameFilter> QtNameFilters(std::string_view filter) {
    std::vector<NameFilter> filters;
    if (filter.empty()) return filters;
    const std::vector<std::string_view> parts = SplitBars(filter);
    // A last description without a pattern matches everything: "A|*.a|B" gives "A (*.a)" and "B
    // (*)".
    for (std::size_t i = 0; i < parts.size(); i += 2) {
        const std::string_view description = parts[i];
        const std::string_view patterns = i + 1 < parts.size() ? parts[i + 1] : std::string_view{};
        // Drops the empty pair that a closing bar leaves behind.
        if (description.empty() && patterns.empty()) continue;
        const bool executables = patterns == platform::kExecutableFilesPattern;
        std::string text(description);
        if (description.find('(') == std::string_view::npos) {
            text += " (" + (executables ? std::string("*") : QtPatterns(patterns)) + ")";
        }
        filters.push_back({std::move(text), executables});
    }
    return filters;
}

}  // namespace zorvi::editor::qt
