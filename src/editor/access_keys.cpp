/*
 * Gives the captions of one dialog their access keys by putting "&" into the strings themselves.
 * MarkAccessKeys first gathers the keys that captions already mark, then lets FreeKey find one for
 * each of the others, in the order given.
 */
#include "editor/access_keys.h"

#include <optional>

namespace zorvi::editor {

namespace {

// Only ASCII counts, so an "&" is never put inside a UTF-8 character.
bool IsKey(char c) {
    return (c >= 'a' && c <= 'z') || (c >= 'A' && c <= 'Z') || (c >= '0' && c <= '9');
}

char Lower(char c) { return c >= 'A' && c <= 'Z' ? static_cast<char>(c - 'A' + 'a') : c; }

// "&&" is skipped as a pair, so "A&&B" has no key while "A&&&B" has b. An "&" at the very end
// marks nothing.
std::optional<char> MarkedKey(const std::string& caption) {
    for (std::size_t i = 0; i + 1 < caption.size(); ++i) {
        if (caption[i] != '&') continue;
        if (caption[i + 1] != '&') return Lower(caption[i + 1]);
        ++i;
    }
    return std::nullopt;
}

// Where the caption's key would stand, or npos; wordStart: only a letter that begins a word.
std::size_t FreeKey(const std::string& caption, const std::string& taken, bool wordStart) {
    for (std::size_t i = 0; i < caption.size(); ++i) {
        const char c = caption[i];
        if (c == '&') {
            ++i;  // "&&"
            continue;
        }
        if (!IsKey(c) || taken.find(Lower(c)) != std::string::npos) continue;
        if (wordStart && i > 0 && IsKey(caption[i - 1])) continue;
        return i;
    }
    return std::string::npos;
}

}  // namespace

// The pointers are followed unchecked and must not be null. "Save" and "Save as" become "&Save"
// and "Save &as", since s is taken by then.
void MarkAccessKeys(const std::vector<std::string*>& captions) {
    std::string taken;
    // A pass of its own, so that a mark in the last caption is already reserved when the first one
    // gets its key.
    for (const std::string* caption : captions) {
        if (const std::optional<char> key = MarkedKey(*caption)) taken += *key;
    }
    for (std::string* caption : captions) {
        if (MarkedKey(*caption)) continue;
        std::size_t at = FreeKey(*caption, taken, true);
        if (at == std::string::npos) at = FreeKey(*caption, taken, false);
        if (at == std::string::npos) continue;
        taken += Lower((*caption)[at]);
        *caption = caption->substr(0, at) + '&' + caption->substr(at);
    }
}

}  // namespace zorvi::editor
