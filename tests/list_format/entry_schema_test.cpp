// The table of a list's keys, and an entry read and written through it.

#include <gtest/gtest.h>

#include <map>
#include <set>
#include <string>
#include <vector>

#include "list_format/entry_schema.h"
#include "list_format/list_entry.h"

namespace zorvi::list_format::test_entry_schema {
namespace {

// What every row must hold for the programs to read, write and show its key alike.
TEST(EntrySchema, EveryRowIsWhole) {
    // These sets outlive the loop so that a name, place or language key used by two different rows
    // is caught at the second one.
    std::set<std::string_view> names;
    std::set<std::string_view> languageKeys;
    std::set<int> places;
    for (const KeyRow& row : EntryRows()) {
        SCOPED_TRACE(std::string(row.name));
        EXPECT_TRUE(names.insert(row.name).second);
        EXPECT_NE(row.text == nullptr, row.number == nullptr) << "exactly one field";
        // Text and Word rows must point at a string member; the other types, numbers and flags,
        // must point at an integer one.
        EXPECT_EQ(row.text != nullptr, row.type == KeyType::Text || row.type == KeyType::Word);
        // A negative place marks a key that the first programs' lists did not have. The places of
        // the others must be distinct, and together with the check after the loop exactly nine
        // rows carry 0 to 8.
        if (row.firstListsPlace >= 0) {
            EXPECT_TRUE(places.insert(row.firstListsPlace).second);
        }
        // A key without a caption has no control on the panel, and no texts of its own there.
        for (std::string_view key : {row.editor.captionKey, row.editor.hintKey}) {
            EXPECT_EQ(key.empty(), row.editor.caption.empty());
            if (!key.empty()) {
                // Captions, hints and the choices of Word rows share one set, so a word's language
                // key may not repeat a caption's either.
                EXPECT_TRUE(languageKeys.insert(key).second) << key;
            }
        }
        EXPECT_EQ(row.editor.afterKey.empty(), row.editor.after.empty());
        if (row.type == KeyType::Word) {
            EXPECT_TRUE(IsKnownWord(row, row.defaultWord));
            for (const WordChoice& word : row.words) {
                EXPECT_TRUE(languageKeys.insert(word.languageKey).second) << word.languageKey;
                EXPECT_FALSE(word.caption.empty());
            }
        }
        if (row.type == KeyType::Number) {
            EXPECT_LE(row.least, row.most);
            // The default must lie in the range the run accepts, or an entry that leaves the key
            // out would run with a number other than its default.
            EXPECT_EQ(RunNumber(row, row.defaultNumber), row.defaultNumber);
            if (!row.editor.caption.empty()) {
                // The arrows need a range of more than one value, and that range must lie within
                // what can be typed, so that an arrow never leads to a number the field would
                // refuse.
                EXPECT_LT(row.editor.arrowsLeast, row.editor.arrowsMost);
                EXPECT_LE(TypedLeast(row), row.editor.arrowsLeast);
                EXPECT_GE(TypedMost(row), row.editor.arrowsMost);
            }
        }
        if (row.text) {
            // Addresses are compared, not contents: RowOf must give back the table's own row. Two
            // rows naming the same member would fail here for at least one of them.
            EXPECT_EQ(&RowOf(row.text), &row);
        } else {
            EXPECT_EQ(&RowOf(row.number), &row);
        }
    }
    // The keys that every list of the first programs holds, written in their order.
    EXPECT_EQ(places, (std::set<int>{0, 1, 2, 3, 4, 5, 6, 7, 8}));
}

// Values above a range are held to its top, but values below it differ by key. -1 becomes 0 for
// the pause and the memory, while the timeout, whose least value is 1, falls back to its default
// of 60000. At the upper end 86,400,001 becomes 86,400,000 for pause and timeout, and 32767 for
// the memory.
TEST(EntrySchema, TheRunHoldsNumbersToTheirRanges) {
    const KeyRow& pause = RowOf(&ListEntry::PauseBefore);
    const KeyRow& megabytes = RowOf(&ListEntry::FreeMem);
    const KeyRow& timeout = RowOf(&ListEntry::WaitTimeout);
    const struct {
        std::int32_t value;
        std::int32_t pause;
        std::int32_t megabytes;
        std::int32_t timeout;
    } cases[] = {
        {0, 0, 0, 60000},
        {1, 1, 1, 1},
        {-1, 0, 0, 60000},
        {INT32_MIN, 0, 0, 60000},
        {32767, 32767, 32767, 32767},
        {32768, 32768, 32767, 32768},
        {86'400'000, 86'400'000, 32767, 86'400'000},
        {86'400'001, 86'400'000, 32767, 86'400'000},
        {INT32_MAX, 86'400'000, 32767, 86'400'000},
    };
    for (const auto& c : cases) {
        EXPECT_EQ(RunNumber(pause, c.value), c.pause) << c.value;
        EXPECT_EQ(RunNumber(megabytes, c.value), c.megabytes) << c.value;
        EXPECT_EQ(RunNumber(timeout, c.value), c.timeout) << c.value;
    }
}

// Two tests are in use. Disabled and Visible look at the low byte alone: 257 is 0x101 and -255 is
// 0xFFFFFF01, so both count as on, while -1 ends in 0xFF and does not. Temp is on for exactly 1.
TEST(EntrySchema, FlagsCountOnlyWhenTheirTestSaysOne) {
    const KeyRow& disabled = RowOf(&ListEntry::Disabled);
    const struct {
        std::int32_t value;
        bool lowByte;
        bool exact;
    } cases[] = {
        {1, true, true},    {0, false, false},   {2, false, false},
        {257, true, false}, {-255, true, false}, {-1, false, false},
    };
    for (const auto& c : cases) {
        EXPECT_EQ(FlagIsOn(disabled, c.value), c.lowByte) << c.value;
        EXPECT_EQ(FlagIsOn(config::Visible(), c.value), c.lowByte) << c.value;
        EXPECT_EQ(FlagIsOn(config::Temp(), c.value), c.exact) << c.value;
    }
}

// A reader over a map that writes down what it was asked, and a writer into the same map that
// keeps the order of the keys written.
class MapKeys final : public KeyReader, public KeyWriter {
public:
    std::map<std::string, std::string> values;  // "section.key"
    // Holds the bare key of each read in order, without its section and whether or not the map has
    // it.
    std::vector<std::string> asked;
    std::vector<std::string> written;

    std::string ReadString(std::string_view section, std::string_view key,
                           std::string_view defaultValue) override {
        const auto found = values.find(Name(section, key));
        asked.push_back(std::string(key));
        return found == values.end() ? std::string(defaultValue) : found->second;
    }
    std::int32_t ReadInt(std::string_view section, std::string_view key,
                         std::int32_t defaultValue) override {
        const auto found = values.find(Name(section, key));
        asked.push_back(std::string(key));
        // std::stoi throws on text that does not start with a number, an empty value included, so
        // number keys in the tests must be given numerals.
        return found == values.end() ? defaultValue : std::stoi(found->second);
    }
    void WriteString(std::string_view section, std::string_view key,
                     std::string_view value) override {
        values[Name(section, key)] = std::string(value);
        written.push_back(std::string(key) + "=" + std::string(value));
    }
    // Not noted in asked, so a check for a key's presence does not disturb the read orders the
    // tests compare.
    bool Holds(std::string_view section, std::string_view key) override {
        return values.contains(Name(section, key));
    }

private:
    static std::string Name(std::string_view section, std::string_view key) {
        return std::string(section) + "." + std::string(key);
    }
};

// The run gives up after "program" when there is none, and after "disabled" when that flag is on,
// which 257 achieves through its low byte. A value of 2 is not on, so all fourteen keys are read.
// The vectors are compared whole, so the order of reading counts too.
TEST(ListEntry, TheRunStopsReadingWhereItPassesTheEntryOver) {
    const std::vector<std::string> all = {
        "program",      "disabled", "dir",        "params",       "pause_before",
        "pause_after",  "window",   "priority",   "freemem",      "wait",
        "wait_timeout", "only_if",  "start_when", "start_timeout"};
    const struct {
        std::map<std::string, std::string> values;
        std::vector<std::string> asked;
    } cases[] = {
        {{}, {"program"}},
        {{{"s.program", "p"}, {"s.disabled", "1"}}, {"program", "disabled"}},
        {{{"s.program", "p"}, {"s.disabled", "257"}}, {"program", "disabled"}},
        {{{"s.program", "p"}, {"s.disabled", "2"}}, all},
        {{{"s.program", "p"}}, all},
    };
    for (const auto& c : cases) {
        MapKeys keys;
        keys.values = c.values;
        ReadEntryForRun(keys, "s");
        EXPECT_EQ(keys.asked, c.asked);
        // The same keys serve both readers; without clearing, the editor's reads would be appended
        // to those of the run.
        keys.asked.clear();
        ReadListEntry(keys, "s");
        EXPECT_EQ(keys.asked, all) << "the editor reads every key";
    }
}

// The map starts empty and only the program is set, so just the nine keys of the first lists may
// be written, in their own order, which differs from the reading order. Later keys such as wait
// must stay out of an entry that does not use them.
TEST(ListEntry, ANewEntryIsWrittenAsTheFirstListsWroteOne) {
    ListEntry entry;
    entry.Program = "mail";
    MapKeys keys;
    WriteListEntry(entry, "s", keys);
    EXPECT_EQ(keys.written, (std::vector<std::string>{
                                "program=mail", "dir=", "params=", "priority=norm", "window=norm",
                                "pause_before=0", "pause_after=0", "disabled=0", "freemem=0"}));
}

// Reading for the editor must not correct anything: -5, 70000 and a timeout of 0 are numbers the
// run would change, and "Idle" and "Exit" are words it would take as defaults, yet all must come
// back unchanged.
TEST(ListEntry, WhatIsReadIsWrittenBackAsItStands) {
    MapKeys keys;
    keys.values = {{"s.program", "C:\\a b\\p.exe"}, {"s.priority", "Idle"}, {"s.window", ""},
                   {"s.pause_before", "-5"},        {"s.freemem", "70000"}, {"s.wait", "Exit"},
                   {"s.wait_timeout", "0"}};
    // A copy is needed because the writer puts its keys into the same map the reader took them
    // from. Keys that the writer adds are not checked.
    const std::map<std::string, std::string> before = keys.values;
    WriteListEntry(ReadListEntry(keys, "s"), "s", keys);
    for (const auto& [key, value] : before) EXPECT_EQ(keys.values[key], value) << key;
}

}  // namespace
}  // namespace zorvi::list_format::test_entry_schema
