// The words of `window` and `priority` as both programs read and write them.

#include <gtest/gtest.h>

#include "list_format/list_words.h"

namespace zorvi::list_format {
namespace {

using platform::Priority;
using platform::WindowState;

TEST(ListWords, ReadExactlyWithCaseAnyOtherWordIsNormAndEachValueWritesItsWord) {
    const struct {
        const char* word;
        WindowState window;
        const char* windowWritten;
        Priority priority;
        const char* priorityWritten;
    } cases[] = {
        {"norm", WindowState::Normal, "norm", Priority::Normal, "norm"},
        {"max", WindowState::Maximized, "max", Priority::Normal, "norm"},
        {"min", WindowState::Minimized, "min", Priority::Normal, "norm"},
        {"hide", WindowState::Hidden, "hide", Priority::Normal, "norm"},
        {"idle", WindowState::Normal, "norm", Priority::Idle, "idle"},
        {"high", WindowState::Normal, "norm", Priority::High, "high"},
        {"real", WindowState::Normal, "norm", Priority::Realtime, "real"},
        {"", WindowState::Normal, "norm", Priority::Normal, "norm"},
        {"Max", WindowState::Normal, "norm", Priority::Normal, "norm"},
        {"max ", WindowState::Normal, "norm", Priority::Normal, "norm"},
        {"HIDE", WindowState::Normal, "norm", Priority::Normal, "norm"},
        {"Idle", WindowState::Normal, "norm", Priority::Normal, "norm"},
        {" high", WindowState::Normal, "norm", Priority::Normal, "norm"},
        {"realtime", WindowState::Normal, "norm", Priority::Normal, "norm"},
        {"maximized", WindowState::Normal, "norm", Priority::Normal, "norm"},
    };
    for (const auto& c : cases) {
        EXPECT_EQ(WindowStateFor(c.word), c.window) << c.word;
        EXPECT_EQ(WindowWordFor(WindowStateFor(c.word)), c.windowWritten) << c.word;
        EXPECT_EQ(PriorityFor(c.word), c.priority) << c.word;
        EXPECT_EQ(PriorityWordFor(PriorityFor(c.word)), c.priorityWritten) << c.word;
    }
}

}  // namespace
}  // namespace zorvi::list_format
