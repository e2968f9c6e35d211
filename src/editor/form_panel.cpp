// The property panel: moving one section's values between its record and the controls.
#include <cstddef>
#include <string>

#include "editor/form_zorvi_edit.h"
#include "list_format/entry_schema.h"

namespace zorvi::editor {

using list_format::KeyRow;

namespace {

// The word that a choice of item stores. No item picked stores the default, as a word that the
// list does not know reads; a row that keeps odd words keeps the held word while it reads as the
// chosen item (an explicit "none", or a word the editor does not know).
std::string ChosenWord(const KeyRow& row, int item, const std::string& held) {
    const std::size_t chosen =
        item < 0 ? list_format::WordIndex(row, row.defaultWord) : static_cast<std::size_t>(item);
    if (row.editor.keepsOddWord && list_format::WordIndex(row, held) == chosen) return held;
    return std::string(list_format::WordAt(row, chosen));
}

}  // namespace

void TFormZorviEdit::ShowSection(const TSection* section) {
    if (!section) return;
    Updating = true;
    ESectionName.SetText(section->Name);
    // The disabled tick comes first, and its click greys or enables the settings: the wait's
    // time follows both it and the wait's choice.
    for (const TKeyControls& key : KeyControls()) {
        const KeyRow& row = *key.Row;
        if (key.Edit && row.text) key.Edit->SetText(section->*row.text);
        if (key.UpDown) key.UpDown->SetPosition(section->*row.number);
        if (key.Check) key.Check->SetChecked(list_format::FlagIsOn(row, section->*row.number));
        if (key.Group) {
            key.Group->SetItemIndex(
                static_cast<int>(list_format::WordIndex(row, section->*row.text)));
        }
    }
    Updating = false;
}

bool TFormZorviEdit::StoreSection(TSection* section) {
    if (LBSectionNames.ItemIndex() == -1 || !section) return true;
    if (!CheckSectionName(section)) return false;
    FSections.Rename(*section, ESectionName.Text());
    // The up-downs hold what ShowSection gave them unless the user typed a number in range, so a
    // value outside the panel's ranges passes through unchanged.
    for (const TKeyControls& key : KeyControls()) {
        const KeyRow& row = *key.Row;
        if (key.Edit && row.text) section->*row.text = key.Edit->Text();
        if (key.UpDown)
            section->*row.number = list_format::AtEditorWidth(row, key.UpDown->Position());
        if (key.Check) section->*row.number = key.Check->Checked() ? 1 : 0;
        if (key.Group) {
            section->*row.text = ChosenWord(row, key.Group->ItemIndex(), section->*row.text);
        }
    }
    return true;
}

bool TFormZorviEdit::CheckSectionName(TSection* section) {
    if (section->Name.empty()) {
        host_.ShowMessage(Texts.EmptyName);
        host_.FocusControl(ESectionName);
        return false;
    }
    if (FSections.NameTaken(*section)) {
        host_.ShowMessage(Texts.DuplicateName);
        return false;
    }
    return true;
}

void TFormZorviEdit::SetSettingsEnabled(bool enabled) {
    for (TControl* control : SettingsControls()) control->SetEnabled(enabled);
    UpdateWaitTimeoutEnabled();
}

// RGWait is one of the settings: its state says whether they are greyed.
void TFormZorviEdit::UpdateWaitTimeoutEnabled() {
    const bool enabled = RGWait.Enabled() && RGWait.ItemIndex() > 0;
    for (TControl* control : WaitTimeoutControls()) control->SetEnabled(enabled);
}

void TFormZorviEdit::RGWaitClick() {
    UpdateWaitTimeoutEnabled();
    SetModified();
}

void TFormZorviEdit::CBDisabledClick() {
    SetSettingsEnabled(!CBDisabled.Checked());
    SetModified();
}

void TFormZorviEdit::UpdatePanelEnabled() {
    if (LBSectionNames.Count() == 0) {
        ShowSection(&FSections.Head());
        for (TControl* control : SettingsControls()) control->SetEnabled(false);
        for (TControl* control : SectionControls()) control->SetEnabled(false);
        UpdateWaitTimeoutEnabled();
        return;
    }
    for (TControl* control : SectionControls()) control->SetEnabled(true);
    SetSettingsEnabled(!CBDisabled.Checked());
}

}  // namespace zorvi::editor
