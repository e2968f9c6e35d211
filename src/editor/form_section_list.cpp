// The section list box and the list edits behind it: select, rename, add, delete, move.
#include <string>
#include <vector>

#include "editor/form_zorvi_edit.h"

namespace zorvi::editor {

void TFormZorviEdit::FillSectionList(TSection* head) {
    std::vector<std::string> names;
    for (TSection* s = head ? head->Next : nullptr; s; s = s->Next) {
        if (!s->Deleted) names.push_back(s->Name);
    }
    LBSectionNames.SetItems(std::move(names));
    if (!head || !head->Next) ShowSection(head);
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

// The record that a list box line shows: lines and live records correspond in order. Looking the
// line up by position rather than by its text keeps the right record when names repeat.
TSection* TFormZorviEdit::LiveRecordAt(int index) const {
    int live = 0;
    for (TSection* s = FSectionHead ? FSectionHead->Next : nullptr; s; s = s->Next) {
        if (s->Deleted) continue;
        if (live++ == index) return s;
    }
    return nullptr;
}

void TFormZorviEdit::SelectSection(int index) {
    if (!Updating && !StoreSection(FCurrentSection)) {
        LBSectionNames.SetItemIndex(FCurrentIndex);
        return;
    }
    TSection* section = LiveRecordAt(index);
    if (!section) return;
    ShowSection(section);
    FCurrentSection = section;
}

void TFormZorviEdit::ESectionNameChange() {
    if (Updating) return;
    SetModified();
    const int selected = LBSectionNames.ItemIndex();
    if (selected == -1 || !FCurrentSection) return;
    LBSectionNames.SetItemText(selected, ESectionName.Text());
    Rename(*FCurrentSection, ESectionName.Text());
}

TSection* TFormZorviEdit::LastRecord() const {
    TSection* last = FSectionHead;
    while (last && last->Next) last = last->Next;
    return last;
}

void TFormZorviEdit::BNewSectionClick() {
    if (!StoreSection(FCurrentSection)) return;
    if (!FSectionHead) FSectionHead = NewSection();
    TSection* added = NewSection();
    CountName(added->Name, +1);
    LastRecord()->Next = added;
    FillSectionList(FSectionHead);
    SetModified();
    UpdatePanelEnabled();
    LBSectionNames.SetItemIndex(LBSectionNames.Count() - 1);
    LBSectionNamesClick();
    host_.FocusControl(ESectionName);
}

void TFormZorviEdit::BDeleteSectionClick() {
    if (LBSectionNames.ItemIndex() == -1 || !FCurrentSection) return;
    FCurrentSection->Deleted = true;
    // A deleted record's name no longer blocks a save: the user cannot see it. The save still
    // keeps a live record's section when the deleted one bore the same name.
    CountName(FCurrentSection->Name, -1);
    FillSectionList(FSectionHead);
    SetModified();
    UpdatePanelEnabled();
}

void TFormZorviEdit::BBUpClick() {
    if (LBSectionNames.ItemIndex() == -1) return;
    bool liveBefore = false;
    for (TSection* s = FSectionHead ? FSectionHead->Next : nullptr; s && s != FCurrentSection;
         s = s->Next) {
        if (!s->Deleted) {
            liveBefore = true;
            break;
        }
    }
    if (!liveBefore || !FCurrentSection) return;
    MoveSection(FCurrentSection, LBSectionNames.ItemIndex() - 1);
}

void TFormZorviEdit::BBDownClick() {
    if (LBSectionNames.ItemIndex() == -1 || !FCurrentSection) return;
    TSection* next = FCurrentSection->Next;
    while (next && next->Deleted) next = next->Next;
    if (!next) return;
    MoveSection(next, LBSectionNames.ItemIndex() + 1);
}

void TFormZorviEdit::MoveSection(TSection* section, int index) {
    if (!StoreSection(FCurrentSection)) return;
    // Find the nearest live record in front of section, the node before that one, and the node
    // before section itself.
    TSection* beforeLive = nullptr;
    TSection* live = nullptr;
    TSection* beforeSection = FSectionHead;
    for (TSection* s = FSectionHead; s && s->Next != section; s = s->Next) {
        if (!s->Next) return;  // section is not in the list
        if (!s->Next->Deleted) {
            beforeLive = s;
            live = s->Next;
        }
        beforeSection = s->Next;
    }
    if (!live) return;
    beforeSection->Next = section->Next;
    section->Next = live;
    beforeLive->Next = section;
    FillSectionList(FSectionHead);
    SetModified();
    LBSectionNames.SetItemIndex(index);
    LBSectionNamesClick();
}

}  // namespace zorvi::editor
