// The section list box and the list edits behind it: select, rename, add, delete, move.
#include <string>
#include <vector>

#include "editor/form_zorvi_edit.h"

namespace zorvi::editor {

void TFormZorviEdit::FillSectionList() {
    std::vector<std::string> names;
    for (const TSection& record : FSections.Live()) names.push_back(record.Name);
    LBSectionNames.SetItems(std::move(names));
    if (FSections.Records().empty()) ShowSection(&FSections.Head());
    LBSectionNames.SetItemIndex(0);
    Updating = true;
    LBSectionNamesClick();
    Updating = false;
    ClearModified();
}

void TFormZorviEdit::LBSectionNamesClick() {
    if (LBSectionNames.ItemIndex() == -1) return;
    SelectSection(LBSectionNames.ItemIndex());
    FCurrentIndex = LBSectionNames.ItemIndex();
}

// Lines and live records correspond in order. Looking the line up by position rather than by its
// text keeps the right record when names repeat.
void TFormZorviEdit::SelectSection(int index) {
    if (!Updating && !StoreSection(FCurrentSection)) {
        LBSectionNames.SetItemIndex(FCurrentIndex);
        return;
    }
    TSection* section = FSections.LiveAt(index);
    if (!section) return;
    ShowSection(section);
    FCurrentSection = section;
}

// Each keystroke renames the record, so that the list box line, the duplicate check and the next
// save all see the name being typed.
void TFormZorviEdit::ESectionNameChange() {
    if (Updating) return;
    SetModified();
    const int selected = LBSectionNames.ItemIndex();
    if (selected == -1 || !FCurrentSection) return;
    LBSectionNames.SetItemText(selected, ESectionName.Text());
    FSections.Rename(*FCurrentSection, ESectionName.Text());
}

void TFormZorviEdit::BNewSectionClick() {
    if (!StoreSection(FCurrentSection)) return;
    FSections.Append();
    FillSectionList();
    SetModified();
    UpdatePanelEnabled();
    LBSectionNames.SetItemIndex(LBSectionNames.Count() - 1);
    LBSectionNamesClick();
    host_.FocusControl(ESectionName);
}

// The record stays in the list, out of sight, so that the next save removes its section.
void TFormZorviEdit::BDeleteSectionClick() {
    if (LBSectionNames.ItemIndex() == -1 || !FCurrentSection) return;
    FSections.Delete(*FCurrentSection);
    FillSectionList();
    SetModified();
    UpdatePanelEnabled();
}

// Up and Down on the first and last line do nothing, not even store the panel.
void TFormZorviEdit::BBUpClick() {
    if (LBSectionNames.ItemIndex() == -1 || !FCurrentSection) return;
    if (!FSections.LiveBefore(*FCurrentSection)) return;
    MoveSection(FCurrentSection, LBSectionNames.ItemIndex() - 1);
}

// Down is the next line going up.
void TFormZorviEdit::BBDownClick() {
    if (LBSectionNames.ItemIndex() == -1 || !FCurrentSection) return;
    TSection* next = FSections.LiveAfter(*FCurrentSection);
    if (!next) return;
    MoveSection(next, LBSectionNames.ItemIndex() + 1);
}

// Moves section one line up and selects the line index, where the section that was shown now is.
void TFormZorviEdit::MoveSection(TSection* section, int index) {
    if (!StoreSection(FCurrentSection)) return;
    if (!section || !FSections.MoveUp(*section)) return;
    FillSectionList();
    SetModified();
    LBSectionNames.SetItemIndex(index);
    LBSectionNamesClick();
}

}  // namespace zorvi::editor
