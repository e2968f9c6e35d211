#pragma once
// An entry's rows with four more keys that no control of the editor was made for, one of each
// type, for the front ends' tests. Each stands for a new key: a name of its own over a field that
// a shipped key also holds, after that key, so what it stores is what the file keeps.
//   try_number over freemem (with arrows and "units" after it), try_text over params,
//   try_word over wait (the wait's words), try_flag over pause_after.

#include <vector>

#include "list_format/entry_schema.h"

namespace zorvi::editor::test {

inline const std::vector<list_format::KeyRow>& RowsWithAddedKeys() {
    using list_format::KeyRow;
    using list_format::KeyType;
    using list_format::ListEntry;
    static constexpr list_format::WordChoice kWords[] = {
        {"none", "TryWord_None", "Not at all"},
        {"window", "TryWord_Window", "A window"},
        {"exit", "TryWord_Exit", "The end"},
    };
    // Kept for the whole test program: an editor holds the rows it was given.
    static const std::vector<KeyRow> rows = [] {
        std::vector<KeyRow> all(list_format::EntryRows().begin(), list_format::EntryRows().end());
        KeyRow number{.name = "try_number", .type = KeyType::Number, .most = 250000};
        number.number = &ListEntry::FreeMem;
        number.editor = {.captionKey = "TryNumber_Text",
                         .caption = "Try a number:",
                         .hintKey = "TryNumber_Hint",
                         .hint = "A number to try",
                         .afterKey = "TryNumber_After",
                         .after = "units",
                         .arrowsMost = 250000,
                         .arrowsStep = 10};
        KeyRow text{.name = "try_text", .type = KeyType::Text};
        text.text = &ListEntry::Params;
        text.editor = {
            .captionKey = "TryText_Text", .caption = "Try a text:", .hintKey = {}, .hint = {}};
        KeyRow word{
            .name = "try_word", .type = KeyType::Word, .defaultWord = "none", .words = kWords};
        word.text = &ListEntry::Wait;
        word.editor = {
            .captionKey = "TryWord_Text", .caption = "Try a word", .hintKey = {}, .hint = {}};
        KeyRow flag{.name = "try_flag", .type = KeyType::Flag};
        flag.number = &ListEntry::PauseAfter;
        flag.editor = {
            .captionKey = "TryFlag_Text", .caption = "Try a flag", .hintKey = {}, .hint = {}};
        all.insert(all.end(), {number, text, word, flag});
        return all;
    }();
    return rows;
}

}  // namespace zorvi::editor::test
