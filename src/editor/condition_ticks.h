#pragma once
// Between a start_when or only_if text and the ticks of the More... dialog. The dialog shows the
// first word of each kind that the table knows; every other word (one the table does not know, a
// second host:) stays in the text as it stands, in its place.

#include <span>
#include <string>
#include <string_view>
#include <vector>

#include "editor/more_choice.h"
#include "list_format/condition_words.h"

namespace zorvi::editor {

// A tick for each word of the table, in the table's order, with the caption at its place in
// captions; ticked, with its name or path, when the text holds the word.
std::vector<TConditionTick> TicksOf(std::string_view text,
                                    std::span<const list_format::ConditionWordRow> table,
                                    const std::vector<std::string>& captions);

// Whether the tick puts its word into the text: ticked, and with a name or path when it takes one.
bool PutsWord(const TConditionTick& tick);

// The text after the ticks: a word unticked leaves it, a word whose name changed takes its new name
// in its place, and a word ticked anew comes at the end. When the words are the same as before, the
// text is returned as it was, separators and quotes included.
std::string TextAfterTicks(const std::string& text,
                           std::span<const list_format::ConditionWordRow> table,
                           const std::vector<TConditionTick>& ticks);

}  // namespace zorvi::editor
