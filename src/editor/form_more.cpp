// The More... button: the entry's start_when, start_timeout and only_if in a dialog of their own.
// The panel shows none of them, so the dialog reads and writes the shown record directly.
#include <string>
#include <vector>

#include "editor/access_keys.h"
#include "editor/condition_ticks.h"
#include "editor/form_zorvi_edit.h"
#include "editor/number_text.h"
#include "list_format/entry_schema.h"

namespace zorvi::editor {

namespace {

using list_format::ListEntry;

// The start_timeout that the field says, as the panel's up-downs read their edits: a typed number
// held to what the editor takes (0, the launcher's default, up to a day); the value as it was when
// the field still shows it or holds no number, so that a list's -250 passes through; the default
// when the field was emptied.
std::int32_t TimeoutAfter(const TMoreChoice& choice, const std::string& shown, std::int32_t held,
                          const std::string& separator) {
    const list_format::KeyRow& row = list_format::RowOf(&ListEntry::StartTimeout);
    if (choice.Timeout == shown) return held;
    if (choice.Timeout.find_first_not_of(" \t") == std::string::npos) return row.defaultNumber;
    return ParseHeldNumber(choice.Timeout, separator, list_format::TypedLeast(row),
                           list_format::TypedMost(row))
        .value_or(held);
}

std::vector<std::string*> Captions(TMoreChoice& choice) {
    std::vector<std::string*> captions;
    for (TConditionTick& tick : choice.StartWhen) captions.push_back(&tick.Caption);
    captions.push_back(&choice.TimeoutCaption);
    for (TConditionTick& tick : choice.OnlyIf) captions.push_back(&tick.Caption);
    return captions;
}

}  // namespace

void TFormZorviEdit::BMoreClick() {
    if (!SectionListed()) return;
    TSection& section = *FCurrentSection;
    TMoreChoice choice;
    const std::string& name = ESectionName.Text();
    choice.Caption = name.empty() ? MoreTexts.Caption : name + " - " + MoreTexts.Caption;
    choice.StartWhenTitle = MoreTexts.StartWhenTitle;
    choice.StartWhen =
        TicksOf(section.StartWhen, list_format::StartWhenWords(), MoreTexts.StartWhenWords);
    choice.TimeoutCaption = MoreTexts.TimeoutCaption;
    choice.TimeoutHint = MoreTexts.TimeoutHint;
    const std::string shownTimeout = FormatGroupedNumber(section.StartTimeout, thousandsSeparator_);
    choice.Timeout = shownTimeout;
    choice.OnlyIfTitle = MoreTexts.OnlyIfTitle;
    choice.OnlyIf = TicksOf(section.OnlyIf, list_format::OnlyIfWords(), MoreTexts.OnlyIfWords);
    choice.OkCaption = Texts.Ok;
    choice.CancelCaption = Texts.Cancel;
    MarkAccessKeys(Captions(choice));
    if (!host_.ChooseMoreSettings(choice)) return;

    const std::string startWhen =
        TextAfterTicks(section.StartWhen, list_format::StartWhenWords(), choice.StartWhen);
    const std::string onlyIf =
        TextAfterTicks(section.OnlyIf, list_format::OnlyIfWords(), choice.OnlyIf);
    const std::int32_t timeout =
        TimeoutAfter(choice, shownTimeout, section.StartTimeout, thousandsSeparator_);
    if (startWhen == section.StartWhen && onlyIf == section.OnlyIf &&
        timeout == section.StartTimeout) {
        return;
    }
    section.StartWhen = startWhen;
    section.OnlyIf = onlyIf;
    section.StartTimeout = timeout;
    SetModified();
}

}  // namespace zorvi::editor
