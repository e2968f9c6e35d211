// The words of `window`, `priority` and `wait` as both programs read and write them.

#include <gtest/gtest.h>

#include "list_format/list_words.h"
#include "platform/show_command.h"

namespace zorvi::list_format::test_list_words {
namespace {

using platform::Priority;
using platform::ProgramWait;
using platform::WindowState;

// Each word goes through all three readers, though it belongs to one or two of them at most, so a
// row also shows that the others fall back to their defaults. "max" maximizes the window but
// leaves the priority Normal and the wait None. Case, blanks at either end and longer forms such
// as "realtime" all make a word unknown.
TEST(ListWords, ReadExactlyWithCaseAnyOtherWordIsTheDefaultAndEachValueWritesItsWord) {
    const struct {
        const char* word;
        WindowState window;
        // The written columns hold the word for the value that was read, not the word that came
        // in: "Max" reads as Normal and is written as "norm". Going through the value therefore
        // loses an unknown word, and a caller that wants to keep the user's text must keep the
        // string itself.
        const char* windowWritten;
        Priority priority;
        const char* priorityWritten;
        ProgramWait wait;
        const char* waitWritten;
    } cases[] = {
        {"norm", WindowState::Normal, "norm", Priority::Normal, "norm", ProgramWait::None, "none"},
        {"max", WindowState::Maximized, "max", Priority::Normal, "norm", ProgramWait::None, "none"},
        {"min", WindowState::Minimized, "min", Priority::Normal, "norm", ProgramWait::None, "none"},
        {"hide", WindowState::Hidden, "hide", Priority::Normal, "norm", ProgramWait::None, "none"},
        {"idle", WindowState::Normal, "norm", Priority::Idle, "idle", ProgramWait::None, "none"},
        {"high", WindowState::Normal, "norm", Priority::High, "high", ProgramWait::None, "none"},
        {"real", WindowState::Normal, "norm", Priority::Realtime, "real", ProgramWait::None,
         "none"},
        {"", WindowState::Normal, "norm", Priority::Normal, "norm", ProgramWait::None, "none"},
        {"Max", WindowState::Normal, "norm", Priority::Normal, "norm", ProgramWait::None, "none"},
        {"max ", WindowState::Normal, "norm", Priority::Normal, "norm", ProgramWait::None, "none"},
        {"HIDE", WindowState::Normal, "norm", Priority::Normal, "norm", ProgramWait::None, "none"},
        {"Idle", WindowState::Normal, "norm", Priority::Normal, "norm", ProgramWait::None, "none"},
        {" high", WindowState::Normal, "norm", Priority::Normal, "norm", ProgramWait::None, "none"},
        {"realtime", WindowState::Normal, "norm", Priority::Normal, "norm", ProgramWait::None,
         "none"},
        {"maximized", WindowState::Normal, "norm", Priority::Normal, "norm", ProgramWait::None,
         "none"},
        {"none", WindowState::Normal, "norm", Priority::Normal, "norm", ProgramWait::None, "none"},
        {"window", WindowState::Normal, "norm", Priority::Normal, "norm", ProgramWait::Window,
         "window"},
        {"exit", WindowState::Normal, "norm", Priority::Normal, "norm", ProgramWait::Exit, "exit"},
        {"Exit", WindowState::Normal, "norm", Priority::Normal, "norm", ProgramWait::None, "none"},
        {"window ", WindowState::Normal, "norm", Priority::Normal, "norm", ProgramWait::None,
         "none"},
    };
    for (const auto& c : cases) {
        EXPECT_EQ(WindowStateFor(c.word), c.window) << c.word;
        // Reading and writing are chained, so a word known to the reader must come back the same:
        // "hide" gives Hidden and then "hide" again. A writer that mixed up two values would fail
        // here even with the reader right.
        EXPECT_EQ(WindowWordFor(WindowStateFor(c.word)), c.windowWritten) << c.word;
        EXPECT_EQ(PriorityFor(c.word), c.priority) << c.word;
        EXPECT_EQ(PriorityWordFor(PriorityFor(c.word)), c.priorityWritten) << c.word;
        EXPECT_EQ(ProgramWaitFor(c.word), c.wait) << c.word;
        EXPECT_EQ(WaitWordFor(ProgramWaitFor(c.word)), c.waitWritten) << c.word;
    }
}

}  // namespace
// The numbers a Windows start passes on, as launch lists have always meant them; min minimizes
// without taking the focus (6), which is not the same as 2.
TEST(ListWords, EachWindowWordStartsWithTheShowCommandOfTheListFormat) {
    // An unknown word has no number of its own. It first becomes WindowState::Normal and so starts
    // with 9, just like "norm"; "MIN" and "minimized" therefore give 9, not the 6 of "min", and
    // "hide " with its blank gives 9, not 0.
    const struct {
        const char* word;
        std::uint16_t showCommand;
    } cases[] = {
        {"norm", 9}, {"max", 3}, {"min", 6},       {"hide", 0},  {"", 9},
        {"Max", 9},  {"MIN", 9}, {"minimized", 9}, {"hide ", 9}, {"x", 9},
    };
    for (const auto& c : cases) {
        EXPECT_EQ(platform::ShowCommandFor(WindowStateFor(c.word)), c.showCommand) << c.word;
    }
}

}  // namespace zorvi::list_format::test_list_words
