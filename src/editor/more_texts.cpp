/*
 * Starts the dialog's texts off with their English defaults, taken from the word tables.
 */
#include "editor/more_texts.h"

#include "list_format/condition_words.h"

namespace zorvi::editor {

TMoreTexts::TMoreTexts()
    : StartWhenTitle(list_format::StartWhenTitle().caption),
      OnlyIfTitle(list_format::OnlyIfTitle().caption) {
    // Appending in table order keeps each caption at the index of its word's row.
    for (const list_format::ConditionWordRow& row : list_format::StartWhenWords()) {
        StartWhenWords.emplace_back(row.caption);
    }
    for (const list_format::ConditionWordRow& row : list_format::OnlyIfWords()) {
        OnlyIfWords.emplace_back(row.caption);
    }
}

}  // namespace zorvi::editor
