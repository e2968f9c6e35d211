#pragma once
// Every key of a launch list in one table: its name and type, its default, its range or words, how
// the run takes a missing or odd value, and the editor's control for it with the language keys of
// its texts. The launcher's run and check, the editor and the autostart import all read the keys
// through these rows, so a key's facts are written here and nowhere else.

#include <cstdint>
#include <span>
#include <string>
#include <string_view>

#include "list_format/list_entry.h"

namespace zorvi::list_format {

enum class KeyType {
    Text,    // taken as it stands
    Word,    // one of the row's words; any other counts as the default word
    Number,  // held within least..most by the run
    Flag,    // on or off, as the row's flag test says
};

// The first lists kept their flags in 8 bits, which count only when they hold exactly 1; the
// editor's test lists are deleted only on exactly 1.
enum class FlagTest { LowByteIsOne, ExactlyOne };

// One word of a Word row, with the editor's item for it.
struct WordChoice {
    std::string_view word;
    std::string_view languageKey;
    std::string_view caption;
};

// What the run makes of a number below the row's least: the least, or the default (a wait's
// time of 0 means "as long as usual", not "no time").
enum class BelowLeast { HeldAtLeast, CountsAsDefault };

// How much of a number the editor keeps: the widths of the first editor's fields, which a save
// writes back.
enum class EditorWidth { Whole, Unsigned16, Signed8 };

// The editor's control for a key. The label's caption and hint, and for a number a second label
// after the field, each with the key of the language file that replaces it.
struct EditorControl {
    std::string_view captionKey;
    std::string_view caption;
    std::string_view hintKey;
    std::string_view hint;
    std::string_view afterKey = {};
    std::string_view after = {};
    // A number's arrows step within these; typed numbers are taken within the run's range (and
    // from 0 where 0 means the default).
    std::int32_t arrowsLeast = 0;
    std::int32_t arrowsMost = 0;
    std::int32_t arrowsStep = 1;
    EditorWidth width = EditorWidth::Whole;
    // A word that no item shows is saved as it stands until the user picks an item; otherwise
    // the shown item's word is saved.
    bool keepsOddWord = false;
    // Typed numbers are held within the arrows' range rather than the run's.
    bool typedWithinArrows = false;
};

struct KeyRow {
    std::string_view name;
    KeyType type;
    // What a missing key counts as: the text or word, or the number.
    std::string_view defaultWord = {};
    std::int32_t defaultNumber = 0;
    // Number: the run's range, and the unit that a check names.
    std::int32_t least = 0;
    std::int32_t most = 0;
    BelowLeast belowLeast = BelowLeast::HeldAtLeast;
    std::string_view unit = {};
    // Word: the words in the order of the values they stand for and of the editor's items.
    std::span<const WordChoice> words = {};
    FlagTest flagTest = FlagTest::LowByteIsOne;
    // The first lists' keys are written always, in this order (0 first); later keys have none and
    // are written only when they differ from their default or the section holds them.
    int firstListsPlace = -1;
    // The entry's field that holds the value (one of the two); none for the [config] keys.
    std::string ListEntry::*text = nullptr;
    std::int32_t ListEntry::*number = nullptr;
    EditorControl editor = {};
};

// The keys of a program's section, in the run's order of reads.
std::span<const KeyRow> EntryRows();
// The row of the entry's field.
const KeyRow& RowOf(std::string ListEntry::*field);
const KeyRow& RowOf(std::int32_t ListEntry::*field);

// The section of the list's own settings, and its keys.
inline constexpr std::string_view kConfig = "config";
namespace config {
const KeyRow& Order();
const KeyRow& Visible();
// The list is deleted after a run only when temp is exactly 1.
const KeyRow& Temp();
}  // namespace config

// Word rows: the place of word among the row's words, the default's place for a word that is not
// one of them (compared exactly, with case: "Max", "max " and "" are not "max").
std::size_t WordIndex(const KeyRow& row, std::string_view word);
bool IsKnownWord(const KeyRow& row, std::string_view word);
std::string_view WordAt(const KeyRow& row, std::size_t index);
// "norm, max, min, hide"
std::string WordsText(const KeyRow& row);

// Number rows: the value as the run takes it.
std::int32_t RunNumber(const KeyRow& row, std::int32_t value);
// Flag rows: whether the value is on.
bool FlagIsOn(const KeyRow& row, std::int32_t value);
// The numbers that the editor takes when typed.
std::int32_t TypedLeast(const KeyRow& row);
std::int32_t TypedMost(const KeyRow& row);
// The value at the editor's width, widened back to 32 bits.
std::int32_t AtEditorWidth(const KeyRow& row, std::int32_t value);

// The longest pause the launcher waits, and the longest wait: a day.
inline constexpr std::int32_t kLongestPauseMs = 86'400'000;

}  // namespace zorvi::list_format
