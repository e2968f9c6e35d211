// TSectionList on its own: the chain behind the head, the live records, moves, and the name count
// against a walk over the records.
#include <gtest/gtest.h>

#include <iterator>
#include <random>
#include <string>
#include <vector>

#include "editor/section_list.h"
#include "profile/section_names.h"

namespace zorvi::editor::test::test_tsection_list {
namespace {

// Builds a list from names; "(X)" stands for a deleted record named X.
void Fill(TSectionList& list, const std::vector<std::string>& names) {
    for (const std::string& name : names) {
        // The size check comes first because front() and back() on an empty string are undefined,
        // and the empty name is a real test case. "(X)" has three characters, so substr(1, 1)
        // gives "X".
        const bool deleted = name.size() >= 2 && name.front() == '(' && name.back() == ')';
        TSection record;
        record.Name = deleted ? name.substr(1, name.size() - 2) : name;
        TSection& added = list.Append(std::move(record));
        // Deletion follows the append so that the record stays in the chain and only carries the
        // Deleted mark; the chain tests count on still finding it there.
        if (deleted) list.Delete(added);
    }
}

// Writes the records in the notation Fill reads, so a test can compare the result directly with
// the names it started from.
std::vector<std::string> Chain(const TSectionList& list) {
    std::vector<std::string> names;
    for (const TSection& s : list.Records()) {
        names.push_back(s.Deleted ? "(" + s.Name + ")" : s.Name);
    }
    return names;
}

std::vector<std::string> LiveNames(const TSectionList& list) {
    std::vector<std::string> names;
    for (const TSection& s : list.Live()) names.push_back(s.Name);
    return names;
}

// The order joins the live names whole, whatever their length.
TEST(TSectionList, LiveRecordsAreTheChainWithoutTheDeletedOnes) {
    const struct {
        std::vector<std::string> chain;
        std::vector<std::string> live;
        std::string order;
    } cases[] = {
        {{}, {}, ""},
        {{"(A)"}, {}, ""},
        {{"(A)", "(B)"}, {}, ""},
        {{"A"}, {"A"}, "A"},
        {{"(X)", "A", "(Y)", "(Z)", "B", "(W)"}, {"A", "B"}, "A,B"},
        {{"", "b", ""}, {"", "b", ""}, ",b,"},
        {{std::string(600, 'a'), "(d)", std::string(300, 'c')},
         {std::string(600, 'a'), std::string(300, 'c')},
         std::string(600, 'a') + "," + std::string(300, 'c')},
    };
    for (const auto& c : cases) {
        TSectionList list;
        Fill(list, c.chain);
        SCOPED_TRACE(c.order);
        EXPECT_EQ(Chain(list), c.chain);
        EXPECT_EQ(LiveNames(list), c.live);
        EXPECT_EQ(list.Order(), c.order);
        EXPECT_EQ(list.Live().empty(), c.live.empty());
        // Live indexes skip deleted records: for (X), A, (Y), (Z), B, (W), index 0 is A and index
        // 1 is B, while -1 and 2 both give nullptr.
        for (int i = 0; i < static_cast<int>(c.live.size()); ++i) {
            // Asserted, not just expected, because the next line dereferences the pointer.
            ASSERT_NE(list.LiveAt(i), nullptr) << i;
            EXPECT_EQ(list.LiveAt(i)->Name, c.live[static_cast<std::size_t>(i)]);
        }
        EXPECT_EQ(list.LiveAt(-1), nullptr);
        EXPECT_EQ(list.LiveAt(static_cast<int>(c.live.size())), nullptr);
    }
}

TEST(TSectionList, LiveNeighboursPassOverDeletedRecords) {
    TSectionList list;
    Fill(list, {"(X)", "A", "(Y)", "B", "(Z)"});
    TSection& a = *list.LiveAt(0);
    TSection& b = *list.LiveAt(1);
    // A deleted record stands in front of A and another behind B, so nullptr here means no live
    // neighbour, not the end of the chain.
    EXPECT_EQ(list.LiveBefore(a), nullptr);
    EXPECT_EQ(list.LiveBefore(b), &a);
    EXPECT_EQ(list.LiveAfter(a), &b);
    EXPECT_EQ(list.LiveAfter(b), nullptr);
}

TEST(TSectionList, MoveUpPutsTheRecordInFrontOfTheLiveOneBeforeIt) {
    const struct {
        std::vector<std::string> chain;
        int moved;  // live index
        bool moves;
        std::vector<std::string> after;
    } cases[] = {
        {{"A", "B"}, 1, true, {"B", "A"}},
        {{"A", "B"}, 0, false, {"A", "B"}},
        {{"(X)", "A", "B"}, 0, false, {"(X)", "A", "B"}},
        {{"A", "(X)", "B", "C"}, 1, true, {"B", "A", "(X)", "C"}},
        {{"(W)", "A", "(X)", "(Y)", "B"}, 1, true, {"(W)", "B", "A", "(X)", "(Y)"}},
        {{"A", "B", "C", "(X)"}, 2, true, {"A", "C", "B", "(X)"}},
    };
    for (const auto& c : cases) {
        TSectionList list;
        Fill(list, c.chain);
        // Taken before the move, since the same live index names another record afterwards. In A,
        // (X), B, C, index 1 is B; it goes in front of A, passing (X), which stays behind A.
        TSection& record = *list.LiveAt(c.moved);
        EXPECT_EQ(list.MoveUp(record), c.moves) << c.moved;
        EXPECT_EQ(Chain(list), c.after) << c.moved;
        // The end of the chain followed the move: a new record goes after the last one.
        list.Append(TSection{});
        // For A, B turned into B, A the last record is now A. If the list still took B for its
        // end, the new record would not land behind A. A default record has an empty name, hence
        // the "".
        std::vector<std::string> withNew = c.after;
        withNew.push_back("");
        EXPECT_EQ(Chain(list), withNew) << c.moved;
    }
    TSectionList list;
    Fill(list, {"A", "B"});
    // This record was never appended, so the move must be refused and the chain left untouched.
    TSection stranger;
    EXPECT_FALSE(list.MoveUp(stranger));
    EXPECT_EQ(Chain(list), (std::vector<std::string>{"A", "B"}));
}

TEST(TSectionList, ClearLeavesAnEmptyListThatTakesNewRecords) {
    TSectionList list;
    Fill(list, {"A", "(B)"});
    list.Clear();
    EXPECT_TRUE(list.Records().empty());
    EXPECT_FALSE(list.NameTaken(list.Head()));
    EXPECT_EQ(list.Head().Next, nullptr);
    // The two names differ only in case and count as the same section name, so each is taken by
    // the other.
    Fill(list, {"A", "a"});
    EXPECT_EQ(Chain(list), (std::vector<std::string>{"A", "a"}));
    EXPECT_TRUE(list.NameTaken(*list.LiveAt(0)));
}

TEST(TSectionList, BorneByOtherAsksTheLiveRecordsOnly) {
    TSectionList list;
    Fill(list, {"Mail", "(Gone)", "x", "(X)"});
    TSection& mail = *list.LiveAt(0);
    TSection& x = *list.LiveAt(1);
    // LiveAt cannot reach a deleted record, so the raw Next link is followed from its live
    // predecessor.
    TSection& deletedX = *x.Next;
    TSection& gone = *mail.Next;
    const struct {
        const TSection* self;
        const char* name;
        bool borne;
    } cases[] = {
        {&mail, "Mail", false},   {&mail, " MAIL ", false}, {&x, "Mail", true},
        {&x, " mail", true},      {&deletedX, "X", true},   {&deletedX, "x ", true},
        {&x, "X", false},         {&gone, "Gone", false},   {&mail, "Gone", false},
        {&gone, "Nobody", false},
    };
    // Case and outer spaces are ignored, and the asking record never counts itself. So x asking
    // for "X" gets false, its only namesake being deleted, while the deleted X asking for "X" gets
    // true because x is live.
    for (const auto& c : cases) EXPECT_EQ(list.BorneByOther(*c.self, c.name), c.borne) << c.name;
}

// Random renames, deletions, moves and additions; after each, the name count answers as a walk
// over the live records does.
TEST(TSectionList, TheNameCountAgreesWithAWalkAfterEveryChange) {
    // Several entries are spellings of one name, so renames and additions collide often and counts
    // go above one.
    const std::vector<std::string> names = {"Mail", "mail", " MAIL", "Notes", "x", "X ", ""};
    const int kNames = static_cast<int>(names.size());
    for (unsigned seed = 1; seed <= 20; ++seed) {
        std::mt19937 rng(seed);
        auto pick = [&](int high) { return std::uniform_int_distribution<int>(0, high)(rng); };
        TSectionList list;
        // Holds every appended record, deleted ones included. The pointers are used for the whole
        // run, so this relies on records keeping their address through appends, moves and renames.
        std::vector<TSection*> all;
        for (int step = 0; step < 200; ++step) {
            const std::string& name = names[static_cast<std::size_t>(pick(kNames - 1))];
            const int count = static_cast<int>(all.size());
            // With no records yet, pick(-1) would give the distribution an upper bound below its
            // lower one, which is undefined. The switch then forces an append, so the null pointer
            // is never dereferenced.
            TSection* some = all.empty() ? nullptr : all[static_cast<std::size_t>(pick(count - 1))];
            switch (all.empty() ? 0 : pick(4)) {
                case 0: {
                    TSection record;
                    record.Name = name;
                    all.push_back(&list.Append(std::move(record)));
                    break;
                }
                case 1:
                // The picked record may already be deleted, so renaming, deleting and moving are
                // exercised on deleted records too.
                case 2: list.Rename(*some, name); break;
                case 3: list.Delete(*some); break;
                case 4: list.MoveUp(*some); break;
            }
            for (const TSection* self : all) {
                for (const std::string& asked : names) {
                    bool walk = false;
                    for (const TSection& s : list.Live()) {
                        // Self is excluded by address, not by name, so a second record with an
                        // equal name still counts. For a deleted self nothing is excluded, as
                        // Live() does not yield it.
                        walk = walk || (&s != self && SameSectionName(s.Name, asked));
                    }
                    ASSERT_EQ(list.BorneByOther(*self, asked), walk)
                        << "seed " << seed << " step " << step << " name " << asked;
                }
                ASSERT_EQ(list.NameTaken(*self), list.BorneByOther(*self, self->Name));
            }
        }
        const auto records = list.Records();
        // Deleting must not unlink a record and moving must not drop one, so the chain is still as
        // long as the number of appends.
        EXPECT_EQ(std::distance(records.begin(), records.end()), std::ssize(all));
    }
}

}  // namespace
}  // namespace zorvi::editor::test::test_tsection_list
