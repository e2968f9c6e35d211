#pragma once
// The records of the open list: their order, their ownership and a count of their names.
//
// The records form a singly linked chain behind the head record FSectionHead, which is never named,
// written or listed. A record is live until it is deleted. A deleted record stays in the chain so
// that the next save removes its section, but it is not listed and its name does not count: the
// name count holds the live records' names, compared as the file compares its sections. Names and
// deletions change only through this class, so the count always agrees with the chain.

#include <cstddef>
#include <iterator>
#include <memory>
#include <string>
#include <string_view>
#include <unordered_map>
#include <vector>

#include "editor/section.h"

namespace zorvi::editor {

class TSectionList {
public:
    // Walks the chain from one record on, passing over deleted records when asked to.
    template <typename Record>
    class Iterator {
    public:
        using iterator_category = std::forward_iterator_tag;
        using value_type = TSection;
        using difference_type = std::ptrdiff_t;
        using pointer = Record*;
        using reference = Record&;

        Iterator() = default;
        Iterator(Record* at, bool liveOnly) : at_(at), liveOnly_(liveOnly) { PassDeleted(); }
        Record& operator*() const { return *at_; }
        Record* operator->() const { return at_; }
        Iterator& operator++() {
            at_ = at_->Next;
            PassDeleted();
            return *this;
        }
        Iterator operator++(int) {
            Iterator before = *this;
            ++*this;
            return before;
        }
        bool operator==(const Iterator& other) const { return at_ == other.at_; }

    private:
        void PassDeleted() {
            while (liveOnly_ && at_ && at_->Deleted) at_ = at_->Next;
        }
        Record* at_ = nullptr;
        bool liveOnly_ = false;
    };

    template <typename Record>
    struct Range {
        Iterator<Record> first;
        Iterator<Record> begin() const { return first; }
        Iterator<Record> end() const { return {}; }
        bool empty() const { return first == end(); }
    };

    TSectionList() = default;
    TSectionList(const TSectionList&) = delete;
    TSectionList& operator=(const TSectionList&) = delete;

    // Every record behind the head in chain order, deleted ones included (a save writes them all).
    Range<TSection> Records() { return {{FSectionHead.Next, false}}; }
    Range<const TSection> Records() const { return {{FSectionHead.Next, false}}; }
    // The live records in chain order: the lines of the list box.
    Range<TSection> Live() { return {{FSectionHead.Next, true}}; }
    Range<const TSection> Live() const { return {{FSectionHead.Next, true}}; }

    // The head: a record with every value at its default, which the panel shows when no section is.
    const TSection& Head() const { return FSectionHead; }

    // Adds record at the end of the chain and returns it.
    TSection& Append(TSection record = {});
    // Drops every record; the head stays.
    void Clear();

    // The live record at a position of the list box, or none.
    TSection* LiveAt(int index);
    // The nearest live record in front of or behind record, or none.
    TSection* LiveBefore(const TSection& record);
    TSection* LiveAfter(const TSection& record);
    // Takes record out of the chain and puts it directly in front of the nearest live record before
    // it, so that it goes one line up in the list box and the deleted records between stay behind.
    // False, and nothing moved, when no live record is in front of it or record is not in the list.
    bool MoveUp(TSection& record);

    void Rename(TSection& record, std::string name);
    void Delete(TSection& record);

    // Whether a live record other than record bears record's name (the file would hold both in
    // one section).
    bool NameTaken(const TSection& record) const;
    // Whether a live record other than self bears name: a save must then keep that section.
    bool BorneByOther(const TSection& self, std::string_view name) const;

    // The live records' names joined by single commas, whole whatever their length: the `order`.
    std::string Order() const;

private:
    void CountName(const std::string& name, int delta);

    TSection FSectionHead;
    TSection* tail_ = &FSectionHead;
    std::vector<std::unique_ptr<TSection>> records_;
    std::unordered_map<std::string, int> liveNames_;  // SectionKey of each live record's name
};

}  // namespace zorvi::editor
