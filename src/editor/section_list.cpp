/*
 * Keeps three views of the same records in step: the vector owns them, the Next chain gives their
 * order, and the map counts live names by SectionKey. Append, Rename and Delete adjust the count,
 * while MoveUp touches only the chain. Lookups by position or neighbour walk the chain from the
 * head or from the given record.
 */
#include "editor/section_list.h"

#include <utility>

#include "profile/section_names.h"

namespace zorvi::editor {

TSection& TSectionList::Append(TSection record) {
    record.Next = nullptr;
    // Each record has its own allocation, so its address, which the chain uses, survives growth of
    // the vector.
    records_.push_back(std::make_unique<TSection>(std::move(record)));
    TSection& added = *records_.back();
    if (!added.Deleted) CountName(added.Name, +1);
    tail_->Next = &added;
    tail_ = &added;
    return added;
}

void TSectionList::Clear() {
    records_.clear();
    liveNames_.clear();
    FSectionHead.Next = nullptr;
    // Without this the next Append would write through a pointer to a freed record.
    tail_ = &FSectionHead;
}

TSection* TSectionList::LiveAt(int index) {
    if (index < 0) return nullptr;
    for (TSection& record : Live()) {
        if (index-- == 0) return &record;
    }
    return nullptr;
}

TSection* TSectionList::LiveBefore(const TSection& record) {
    TSection* live = nullptr;
    for (TSection* s = FSectionHead.Next; s && s != &record; s = s->Next) {
        if (!s->Deleted) live = s;
    }
    return live;
}

TSection* TSectionList::LiveAfter(const TSection& record) {
    TSection* next = record.Next;
    while (next && next->Deleted) next = next->Next;
    return next;
}

// One walk finds both places: the record in front of record, and the record in front of the
// nearest live one before it.
bool TSectionList::MoveUp(TSection& record) {
    // Stays null until a live record has been passed, which is how the topmost live record is
    // refused. With A, deleted x and B, moving B up stops at x with the head held here, and the
    // chain becomes B, A, x.
    TSection* beforeTarget = nullptr;
    for (TSection* s = &FSectionHead; s->Next; s = s->Next) {
        if (s->Next == &record) {
            if (!beforeTarget) return false;
            // When the last record moves up, the one in front of it becomes the tail.
            if (tail_ == &record) tail_ = s;
            s->Next = record.Next;
            record.Next = beforeTarget->Next;
            beforeTarget->Next = &record;
            return true;
        }
        if (!s->Next->Deleted) beforeTarget = s;
    }
    return false;
}

void TSectionList::Rename(TSection& record, std::string name) {
    if (record.Name == name) return;
    // The old name must be counted down before it is overwritten.
    if (!record.Deleted) CountName(record.Name, -1);
    record.Name = std::move(name);
    if (!record.Deleted) CountName(record.Name, +1);
}

void TSectionList::Delete(TSection& record) {
    // A second deletion must not lower the count again.
    if (record.Deleted) return;
    record.Deleted = true;
    CountName(record.Name, -1);
}

bool TSectionList::NameTaken(const TSection& record) const {
    return BorneByOther(record, record.Name);
}

bool TSectionList::BorneByOther(const TSection& self, std::string_view name) const {
    auto found = liveNames_.find(SectionKey(name));
    if (found == liveNames_.end()) return false;
    const bool selfBearsIt = !self.Deleted && SameSectionName(self.Name, name);
    // The record's own share is taken off: a count of 1 that is its own gives false, 2 gives true.
    // A deleted record has no share, so 1 is enough.
    return found->second > (selfBearsIt ? 1 : 0);
}

std::string TSectionList::Order() const {
    std::string order;
    // A flag, not a test for an empty string, so that an empty first name still gets its comma.
    bool any = false;
    for (const TSection& record : Live()) {
        if (any) order += ',';
        order += record.Name;
        any = true;
    }
    return order;
}

void TSectionList::CountName(const std::string& name, int delta) {
    auto [entry, added] = liveNames_.try_emplace(SectionKey(name), 0);
    entry->second += delta;
    if (entry->second <= 0) liveNames_.erase(entry);
}

}  // namespace zorvi::editor
