/*
 * Describes the keys of a list entry in one constant table and answers questions about a key from
 * its row. RowOf() leads from a ListEntry field to its row; the functions below then take that row
 * with a raw value and say how it counts. RunNumber() and FlagIsOn() give the meaning for a run,
 * WordIndex() and WordAt() go between a word and its position, and AtEditorWidth(), TypedLeast()
 * and TypedMost() serve the editor's fields. Nothing here changes an entry.
 */
#include "list_format/entry_schema.h"

#include <algorithm>
#include <cstddef>

namespace zorvi::list_format {
namespace {

// In the order of platform::WindowState, platform::Priority and platform::ProgramWait.
constexpr WordChoice kWindowWords[] = {
    {"norm", "WinPos_Norm", "Normal"},
    {"max", "WinPos_Max", "Maximized"},
    {"min", "WinPos_Min", "Minimized"},
    {"hide", "WinPos_Hide", "Hidden"},
};

// The default, norm, stands second here and not first as in the window words, so WordIndex() falls
// back to 1 for an unknown priority.
constexpr WordChoice kPriorityWords[] = {
    {"idle", "Priority_Idle", "Idle"},
    {"norm", "Priority_Norm", "Normal"},
    {"high", "Priority_High", "High"},
    {"real", "Priority_Real", "Realtime"},
};

// WordIndex() gives out positions in this list, so a new word must not be put in between without
// the matching enumerator.
constexpr WordChoice kWaitWords[] = {
    {"none", "Wait_None", "No"},
    {"window", "Wait_Window", "Its window"},
    {"exit", "Wait_Exit", "Its end"},
    {"settled", "Wait_Settled", "It has settled"},
};

// Text and Word rows set .text, Flag and Number rows set .number, and no field is named twice:
// FindRow() relies on this to tell the rows apart. Designated initialisers have to follow the
// order in which KeyRow declares its members, or the table does not compile.
constexpr KeyRow kEntryRows[] = {
    {.name = "program",
     .type = KeyType::Text,
     .firstListsPlace = 0,
     .text = &ListEntry::Program,
     .editor = {.captionKey = "FileName_Text",
                .caption = "File name:",
                .hintKey = "FileName_Hint",
                .hint = "Executable name with full path"}},
    {.name = "disabled",
     .type = KeyType::Flag,
     .defaultNumber = 0,
     .firstListsPlace = 7,
     .number = &ListEntry::Disabled,
     .editor = {.captionKey = "Disabled_Text",
                .caption = "Section disabled",
                .hintKey = "Disabled_Hint",
                .hint = "Don't run this section",
                .width = EditorWidth::Signed8}},
    {.name = "dir",
     .type = KeyType::Text,
     .firstListsPlace = 1,
     .text = &ListEntry::Dir,
     .editor = {.captionKey = "FileDir_Text",
                .caption = "Default directory:",
                .hintKey = "FileDir_Hint",
                .hint = "Working dir for the program"}},
    {.name = "params",
     .type = KeyType::Text,
     .firstListsPlace = 2,
     .text = &ListEntry::Params,
     .editor = {.captionKey = "CMDLine_Text",
                .caption = "Command line parameters:",
                .hintKey = "CMDLine_Hint",
                .hint = "Command line parameters"}},
    // Pauses after login are often minutes, so they are not held to the 16 bits of the megabytes.
    {.name = "pause_before",
     .type = KeyType::Number,
     .defaultNumber = 0,
     .least = 0,
     .most = kLongestPauseMs,
     .unit = " ms",
     .firstListsPlace = 5,
     .number = &ListEntry::PauseBefore,
     .editor = {.captionKey = "PauseBefore_Text",
                .caption = "Pause before executing (ms):",
                .hintKey = "PauseBefore_Hint",
                .hint = "Zorvi will pause before section launching for specified number of "
                        "milliseconds",
                .arrowsLeast = 0,
                .arrowsMost = 32000,
                .arrowsStep = 100}},
    {.name = "pause_after",
     .type = KeyType::Number,
     .defaultNumber = 0,
     .least = 0,
     .most = kLongestPauseMs,
     .unit = " ms",
     .firstListsPlace = 6,
     .number = &ListEntry::PauseAfter,
     .editor = {.captionKey = "PauseAfter_Text",
                .caption = "Pause after executing (ms):",
                .hintKey = "PauseAfter_Hint",
                .hint = "Zorvi will pause after section launching for specified number of "
                        "milliseconds",
                .arrowsLeast = 0,
                .arrowsMost = 32000,
                .arrowsStep = 100}},
    {.name = "window",
     .type = KeyType::Word,
     .defaultWord = "norm",
     .words = kWindowWords,
     .firstListsPlace = 4,
     .text = &ListEntry::Window,
     .editor = {.captionKey = "WinPos_Text",
                .caption = "Window position:",
                .hintKey = "WinPos_Hint",
                .hint = "Window position describes look of the program"}},
    {.name = "priority",
     .type = KeyType::Word,
     .defaultWord = "norm",
     .words = kPriorityWords,
     .firstListsPlace = 3,
     .text = &ListEntry::Priority,
     .editor = {.captionKey = "Priority_Text",
                .caption = "Process priority:",
                .hintKey = "Priority_Hint",
                .hint = "Process priority (don't choose RealTime if you are not sure)"}},
    // Megabytes live in a signed 16-bit field: a larger value is held at its end instead of
    // wrapping into a negative or a small one.
    {.name = "freemem",
     .type = KeyType::Number,
     .defaultNumber = 0,
     .least = 0,
     .most = 32767,
     .unit = " MB",
     .firstListsPlace = 8,
     .number = &ListEntry::FreeMem,
     .editor = {.captionKey = "FreeMegs_Text1",
                .caption = "Try to free",
                .hintKey = "FreeMegs_Hint",
                .hint = "Try to free some megs before launching (it may speed up loading time)",
                .afterKey = "FreeMegs_Text2",
                .after = "megs before launching",
                .arrowsLeast = 0,
                .arrowsMost = 256,
                .arrowsStep = 1,
                .width = EditorWidth::Unsigned16,
                .typedWithinArrows = true}},
    {.name = "wait",
     .type = KeyType::Word,
     .defaultWord = "none",
     .words = kWaitWords,
     .text = &ListEntry::Wait,
     .editor = {.captionKey = "Wait_Text",
                .caption = "Wait for the program:",
                .hintKey = "Wait_Hint",
                .hint = "After starting the program, wait until it shows its first window or "
                        "until it ends before going on, at most the time to the right; then the "
                        "pause after",
                .keepsOddWord = true}},
    // A wait without an end would hang the run on a program that never shows a window, so 0 or
    // less is the usual time.
    {.name = "wait_timeout",
     .type = KeyType::Number,
     .defaultNumber = 60'000,
     .least = 1,
     .most = kLongestPauseMs,
     .belowLeast = BelowLeast::CountsAsDefault,
     .unit = " ms",
     .number = &ListEntry::WaitTimeout,
     .editor = {.captionKey = "WaitTimeout_Text",
                .caption = "Wait at most (ms):",
                .hintKey = "WaitTimeout_Hint",
                .hint = "The longest wait, in milliseconds; 0 means 60,000",
                .arrowsLeast = 1,
                .arrowsMost = 600'000,
                .arrowsStep = 1000}},
    // The words that must all hold for the entry to start (entry_conditions.h).
    {.name = "only_if", .type = KeyType::Text, .text = &ListEntry::OnlyIf},
    // What must hold before the entry starts (condition_words.h), waited for at most start_timeout.
    {.name = "start_when", .type = KeyType::Text, .text = &ListEntry::StartWhen},
    {.name = "start_timeout",
     .type = KeyType::Number,
     .defaultNumber = 60'000,
     .least = 1,
     .most = kLongestPauseMs,
     .belowLeast = BelowLeast::CountsAsDefault,
     .unit = " ms",
     .number = &ListEntry::StartTimeout},
};

// These three rows name no ListEntry field, so they stand outside kEntryRows and are reached
// through the config functions instead of RowOf().
constexpr KeyRow kOrderRow{.name = "order", .type = KeyType::Text};
constexpr KeyRow kVisibleRow{.name = "visible", .type = KeyType::Flag, .defaultNumber = 1};
constexpr KeyRow kTempRow{
    .name = "temp", .type = KeyType::Flag, .defaultNumber = 0, .flagTest = FlagTest::ExactlyOne};

// Compares member pointers, so the row is found by the field it describes and not by its name. The
// field must have a row in kEntryRows: the result is dereferenced without a test for the end, so a
// new field needs its row before RowOf() is called with it.
template <typename Field>
const KeyRow& FindRow(Field ListEntry::*field, Field ListEntry::*KeyRow::*member) {
    const KeyRow* found = std::find_if(std::begin(kEntryRows), std::end(kEntryRows),
                                       [&](const KeyRow& row) { return row.*member == field; });
    return *found;
}

}  // namespace

std::span<const KeyRow> EntryRows() { return kEntryRows; }

const KeyRow& RowOf(std::string ListEntry::*field) { return FindRow(field, &KeyRow::text); }
const KeyRow& RowOf(std::int32_t ListEntry::*field) { return FindRow(field, &KeyRow::number); }

namespace config {
const KeyRow& Order() { return kOrderRow; }
const KeyRow& Visible() { return kVisibleRow; }
const KeyRow& Temp() { return kTempRow; }
}  // namespace config

// An unknown word gives the default's position: "fast" as a priority gives 1, for norm. The
// comparison is exact, so "Norm" is unknown too. The result is 0 when the default is not among the
// words or the row has none.
std::size_t WordIndex(const KeyRow& row, std::string_view word) {
    std::size_t fallback = 0;
    for (std::size_t i = 0; i < row.words.size(); ++i) {
        if (row.words[i].word == word) return i;
        if (row.words[i].word == row.defaultWord) fallback = i;
    }
    return fallback;
}

// Tells a misspelt word from the default, which WordIndex() cannot, as it gives the same position
// for both.
bool IsKnownWord(const KeyRow& row, std::string_view word) {
    return std::any_of(row.words.begin(), row.words.end(),
                       [&](const WordChoice& choice) { return choice.word == word; });
}

// The way back from WordIndex(). An index past the end gives the default word, and so does a -1
// that was turned into a size_t.
std::string_view WordAt(const KeyRow& row, std::size_t index) {
    return index < row.words.size() ? row.words[index].word : row.defaultWord;
}

// The window row, for example, gives "norm, max, min, hide".
std::string WordsText(const KeyRow& row) {
    std::string text;
    for (const WordChoice& choice : row.words) {
        if (!text.empty()) text += ", ";
        text += choice.word;
    }
    return text;
}

// Above the range a value is held at the top: 40,000 for freemem counts as 32,767. Below it the
// row decides: 0 for wait_timeout counts as the default 60,000, while a row without that rule is
// held at its least.
std::int32_t RunNumber(const KeyRow& row, std::int32_t value) {
    if (value < row.least) {
        return row.belowLeast == BelowLeast::CountsAsDefault ? row.defaultNumber : row.least;
    }
    return std::min(value, row.most);
}

// Unless the row asks for exactly 1, only the low byte counts: 257 is then on, because its low
// byte is 1, but off under ExactlyOne. Other values such as 2 and -1 are off under both tests.
bool FlagIsOn(const KeyRow& row, std::int32_t value) {
    if (row.flagTest == FlagTest::ExactlyOne) return value == 1;
    return static_cast<std::int8_t>(value) == 1;
}

// Narrowing keeps only the low bits, so a value may change altogether: 70,000 in the freemem field
// becomes 4,464, -1 becomes 65,535, and 200 in the disabled field becomes -56.
std::int32_t AtEditorWidth(const KeyRow& row, std::int32_t value) {
    switch (row.editor.width) {
        case EditorWidth::Whole: break;
        case EditorWidth::Unsigned16: return static_cast<std::uint16_t>(value);
        case EditorWidth::Signed8: return static_cast<std::int8_t>(value);
    }
    return value;
}

// Where values below the least count as the default, 0 must stay typeable even though it is out of
// range. For wait_timeout both lower ends are 1, so the result is 0, which RunNumber() then takes
// as 60,000.
std::int32_t TypedLeast(const KeyRow& row) {
    const std::int32_t least = row.editor.typedWithinArrows
                                   ? row.editor.arrowsLeast
                                   : std::min(row.least, row.editor.arrowsLeast);
    return row.belowLeast == BelowLeast::CountsAsDefault ? std::min(least, 0) : least;
}

// The arrows' end is normally no limit for typing, so the wider of the two ends counts. freemem is
// held to its arrows: at most 256 can be typed, although a list may hold up to 32,767.
std::int32_t TypedMost(const KeyRow& row) {
    return row.editor.typedWithinArrows ? row.editor.arrowsMost
                                        : std::max(row.most, row.editor.arrowsMost);
}

}  // namespace zorvi::list_format
