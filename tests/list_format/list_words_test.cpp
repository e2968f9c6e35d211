// The words of `window` and `priority` as both programs read and write them.

#include <gtest/gtest.h>

#include "list_format/list_words.h"

namespace zorvi::list_format {
namespace {

using platform::Priority;
using platform::WindowState;

TEST(ListWords, WindowWordsReadExactlyWithCaseAndWriteBack) {
    const struct {
        const char* word;
        WindowState state;
        const char* written;
    } cases[] = {
        {"norm", WindowState::Normal, "norm"},    {"max", WindowState::Maximized, "max"},
        {"min", WindowState::Minimized, "min"},   {"hide", WindowState::Hidden, "hide"},
        {"", WindowState::Normal, "norm"},        {"Max", WindowState::Normal, "norm"},
        {"max ", WindowState::Normal, "norm"},    {"HIDE", WindowState::Normal, "norm"},
        {"idle", WindowState::Normal, "norm"},    {"maximized", WindowState::Normal, "norm"},
    };
    for (const auto& c : cases) {
        EXPECT_EQ(WindowStateFor(c.word), c.state) << c.word;
        EXPECT_EQ(WindowWordFor(WindowStateFor(c.word)), c.written) << c.word;
    }
}

TEST(ListWords, PriorityWordsReadExactlyWithCaseAndWriteBack) {
    const struct {
        const char* word;
        Priority priority;
        const char* written;
    } cases[] = {
        {"idle", Priority::Idle, "idle"},  {"norm", Priority::Normal, "norm"},
        {"high", Priority::High, "high"},  {"real", Priority::Realtime, "real"},
        {"", Priority::Normal, "norm"},    {"Idle", Priority::Normal, "norm"},
        {" high", Priority::Normal, "norm"}, {"REAL", Priority::Normal, "norm"},
        {"max", Priority::Normal, "norm"}, {"realtime", Priority::Normal, "norm"},
    };
    for (const auto& c : cases) {
        EXPECT_EQ(PriorityFor(c.word), c.priority) << c.word;
        EXPECT_EQ(PriorityWordFor(PriorityFor(c.word)), c.written) << c.word;
    }
}

}  // namespace
}  // namespace zorvi::list_format
