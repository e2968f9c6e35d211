/*
 * Converts a condition text into ticks for a dialog and merges the edited ticks back into the
 * text. Both directions parse with the same table, and a tick stands for the first condition of
 * its word only. TextAfterTicks starts from the old conditions rather than from the ticks, which
 * is how those without a tick survive.
 */
#include "editor/condition_ticks.h"

#include <algorithm>
#include <set>

namespace zorvi::editor {

using list_format::Condition;
using list_format::ConditionWord;
using list_format::ConditionWordRow;

std::vector<TConditionTick> TicksOf(std::string_view text, std::span<const ConditionWordRow> table,
                                    const std::vector<std::string>& captions) {
    const std::vector<Condition> conditions = list_format::ParseConditions(text, table);
    std::vector<TConditionTick> ticks;
    for (std::size_t i = 0; i < table.size(); ++i) {
        TConditionTick tick;
        tick.Word = table[i].word;
        // A captions list shorter than the table is allowed; the table's own captions fill the
        // rest.
        tick.Caption = i < captions.size() ? captions[i] : std::string(table[i].caption);
        tick.TakesArgument = table[i].takesArgument;
        const auto held = std::find_if(conditions.begin(), conditions.end(),
                                       [&](const Condition& c) { return c.word == tick.Word; });
        if (held != conditions.end()) {
            tick.Ticked = true;
            tick.Argument = held->argument;
        }
        ticks.push_back(std::move(tick));
    }
    return ticks;
}

bool PutsWord(const TConditionTick& tick) {
    return tick.Ticked && (!tick.TakesArgument || !tick.Argument.empty());
}

std::string TextAfterTicks(const std::string& text, std::span<const ConditionWordRow> table,
                           const std::vector<TConditionTick>& ticks) {
    const std::vector<Condition> before = list_format::ParseConditions(text, table);
    const auto tickOf = [&](ConditionWord word) -> const TConditionTick* {
        const auto found = std::find_if(ticks.begin(), ticks.end(),
                                        [&](const TConditionTick& t) { return t.Word == word; });
        return found == ticks.end() ? nullptr : &*found;
    };
    std::vector<Condition> after;
    std::set<ConditionWord> shown;
    for (const Condition& condition : before) {
        // A word already met gets no tick, so a repeat is kept as it stands. With host:a and
        // host:b in the text, changing the tick to c gives host:c and host:b.
        const TConditionTick* tick =
            shown.contains(condition.word) ? nullptr : tickOf(condition.word);
        if (!tick) {
            after.push_back(condition);
            continue;
        }
        // Noted even when the word is about to be dropped; otherwise a repeat would be matched
        // with the same tick and dropped too.
        shown.insert(condition.word);
        if (!PutsWord(*tick)) continue;
        // With the argument unchanged the old condition is kept, and with it the way it was
        // written.
        after.push_back(tick->TakesArgument && tick->Argument != condition.argument
                            ? list_format::MakeCondition(tick->Word, tick->Argument)
                            : condition);
    }
    // Only ticks whose word was not met above are added, or each kept word would appear twice.
    for (const TConditionTick& tick : ticks) {
        if (PutsWord(tick) && !shown.contains(tick.Word)) {
            after.push_back(list_format::MakeCondition(tick.Word, tick.Argument));
        }
    }
    // Given both ends, std::equal also reports a difference in length.
    const bool same = std::equal(before.begin(), before.end(), after.begin(), after.end(),
                                 [](const Condition& a, const Condition& b) {
                                     return a.word == b.word && a.written == b.written;
                                 });
    return same ? text : list_format::ConditionsText(after);
}

}  // namespace zorvi::editor
