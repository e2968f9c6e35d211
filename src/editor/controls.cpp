/*
 * Implements the state changes of the editor's controls and the events that follow from them. A
 * setter returns early when nothing changes, else stores the value, calls Mirror and, in some
 * controls, fires the control's event; handlers therefore see the new state. The User* methods
 * refuse a disabled control and then mostly go through the same setters. TUpDown keeps no text of
 * its own: the number lives in its edit, and position_ is the last one taken from or written to
 * it.
 */
#include "editor/controls.h"

#include <algorithm>
#include <utility>

#include "editor/number_text.h"

namespace zorvi::editor {

void TControl::SetEnabled(bool enabled) {
    if (enabled_ == enabled) return;
    enabled_ = enabled;
    Mirror();
}

void TControl::SetCaption(std::string caption) {
    if (caption_ == caption) return;
    caption_ = std::move(caption);
    Mirror();
}

void TControl::SetHint(std::string hint) {
    if (hint_ == hint) return;
    hint_ = std::move(hint);
    Mirror();
}

// The early return also stops loops: a handler of OnChange that sets the same text again fires
// nothing.
void TEdit::SetText(std::string text) {
    if (text_ == text) return;
    text_ = std::move(text);
    Mirror();
    Fire(OnChange);
}

// The result tells whether the control took the input, not whether the text changed.
bool TEdit::UserEdit(std::string text) {
    if (!Enabled()) return false;
    SetText(std::move(text));
    return true;
}

void TCheckBox::SetChecked(bool checked) {
    if (checked_ == checked) return;
    checked_ = checked;
    Mirror();
    Fire(OnClick);
}

bool TCheckBox::UserClick() {
    if (!Enabled()) return false;
    SetChecked(!checked_);
    return true;
}

bool TButton::UserClick() {
    if (!Enabled()) return false;
    Fire(OnClick);
    return true;
}

void TRadioGroup::SetItems(std::vector<std::string> items) {
    items_ = std::move(items);
    // A choice that still fits is kept by its place: with item 3 chosen, four new items keep it
    // and three drop it to -1. No click is fired for that.
    if (itemIndex_ >= static_cast<int>(items_.size())) itemIndex_ = -1;
    Mirror();
}

void TRadioGroup::SetItemText(int index, std::string text) {
    if (index < 0 || index >= static_cast<int>(items_.size()) || items_[index] == text) return;
    items_[index] = std::move(text);
    Mirror();
}

void TRadioGroup::SetItemIndex(int index) {
    if (index < -1 || index >= static_cast<int>(items_.size())) index = -1;
    if (itemIndex_ == index) return;
    itemIndex_ = index;
    Mirror();
    Fire(OnClick);
}

// -1 is refused here, though code may set it: a user cannot clear the group. The click comes from
// SetItemIndex.
bool TRadioGroup::UserSelect(int index) {
    if (!Enabled() || index < 0 || index >= static_cast<int>(items_.size())) return false;
    SetItemIndex(index);
    return true;
}

void TListBox::Clear() {
    if (items_.empty() && itemIndex_ == -1) return;
    items_.clear();
    itemIndex_ = -1;
    Mirror();
}

void TListBox::Add(std::string item) {
    items_.push_back(std::move(item));
    Mirror();
}

// Mirrors once for the whole list, where Add mirrors for each item.
void TListBox::SetItems(std::vector<std::string> items) {
    items_ = std::move(items);
    itemIndex_ = -1;
    Mirror();
}

void TListBox::SetItemText(int index, std::string text) {
    if (index < 0 || index >= Count() || items_[index] == text) return;
    items_[index] = std::move(text);
    Mirror();
}

void TListBox::SetItemIndex(int index) {
    if (index < 0 || index >= Count()) index = -1;
    if (itemIndex_ == index) return;
    itemIndex_ = index;
    Mirror();
}

bool TListBox::UserSelect(int index) {
    if (!Enabled() || index < 0 || index >= Count()) return false;
    if (itemIndex_ == index) return true;
    SetItemIndex(index);
    // Fired here because SetItemIndex, unlike that of TRadioGroup, raises no click.
    Fire(OnClick);
    return true;
}

// Keeps a reference to the edit, which must outlive this object, and at once writes the starting
// position 0 into it. The typed range can widen min..max but never narrow it.
TUpDown::TUpDown(std::string name, TEdit& associate, std::int32_t min, std::int32_t max,
                 std::int32_t increment, std::optional<std::int32_t> typedMax,
                 std::optional<std::int32_t> typedMin)
    : TControl(std::move(name)),
      associate_(associate),
      min_(min),
      max_(max),
      increment_(increment),
      typedMin_(std::min(min, typedMin.value_or(min))),
      typedMax_(std::max(max, typedMax.value_or(max))) {
    associate_.SetText(FormatGroupedNumber(position_, separator_));
}

// Reading can write: a number beyond the typed range is replaced in the edit, which fires its
// OnChange. With typedMax 60,000, a typed 70000 returns 60000 and the edit shows 60,000.
std::int32_t TUpDown::Position() {
    const std::string& text = associate_.Text();
    // Text that SetPosition wrote is not parsed, so a position outside the ranges is not pulled
    // into them.
    if (text == FormatGroupedNumber(position_, separator_)) return position_;
    const auto typed = ParseHeldNumber(text, separator_, typedMin_, typedMax_);
    if (!typed) return position_;
    position_ = *typed;
    // A number held at an end is shown as taken, so that what is saved is what the user sees.
    if (!ParseWholeNumber(text, separator_, typedMin_, typedMax_)) SetPosition(position_);
    return position_;
}

void TUpDown::SetPosition(std::int32_t position) {
    // Has to come before SetText: an OnChange handler that calls Position() then finds text and
    // position_ in agreement.
    position_ = position;
    Mirror();
    associate_.SetText(FormatGroupedNumber(position_, separator_));
}

void TUpDown::SetThousandsSeparator(std::string separator) {
    // The number shown in the old grouping is shown again in the new one; a typed text that is no
    // number stays as it is.
    const bool shownAsNumber = associate_.Text() == FormatGroupedNumber(Position(), separator_);
    separator_ = std::move(separator);
    if (shownAsNumber) associate_.SetText(FormatGroupedNumber(position_, separator_));
}

bool TUpDown::Step(std::int32_t delta) {
    if (!Enabled() || !associate_.Enabled()) return false;
    const std::int32_t shown = Position();
    // Only the end ahead counts. With max 32000 and increment 1000, a typed 40000 ignores Up,
    // while Down goes to 39000, not to 32000.
    if (delta > 0 ? shown >= max_ : shown <= min_) return true;
    // In 64 bits the sum cannot overflow near the ends of int32; it is then cut to the end ahead,
    // so 31500 steps up to 32000.
    const std::int64_t wanted = static_cast<std::int64_t>(shown) + delta;
    const auto next = static_cast<std::int32_t>(delta > 0 ? std::min<std::int64_t>(wanted, max_)
                                                          : std::max<std::int64_t>(wanted, min_));
    if (next != position_) SetPosition(next);
    return true;
}

TMenuItem::TMenuItem(std::string name, std::string caption, std::string shortCut, Picture picture)
    : TControl(std::move(name)), shortCut_(std::move(shortCut)), imageIndex_(picture) {
    SetCaption(std::move(caption));
}

void TMenuItem::SetChecked(bool checked) {
    if (checked_ == checked) return;
    checked_ = checked;
    Mirror();
}

bool TMenuItem::UserClick() {
    if (!Enabled()) return false;
    Fire(OnClick);
    return true;
}

// The menu item is not owned and must outlive the button; null means that only OnMouseUp answers.
TToolButton::TToolButton(std::string name, Picture picture, TMenuItem* action)
    : TControl(std::move(name)), imageIndex_(picture), action_(action) {}

bool TToolButton::UserClick(TMouseButton button) {
    if (!Enabled()) return false;
    if (OnMouseUp) OnMouseUp(button);
    // Only the left button clicks; any button's release reaches OnMouseUp.
    if (action_ && button == TMouseButton::Left) action_->UserClick();
    return true;
}

}  // namespace zorvi::editor
