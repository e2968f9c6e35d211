// An exception that escapes a handler is shown with its text and the editor goes on; closing
// stays open when the close itself throws.

#include <gtest/gtest.h>

#include <deque>
#include <functional>
#include <stdexcept>
#include <string>
#include <vector>

#include "editor/handler_guard.h"
#include "editor_fixture.h"

namespace zorvi::editor::test::test_handler_guard {
namespace {

// Guarded returns true when the handler ends normally, and otherwise false after handing one text
// to the host. That text is what() for anything derived from std::exception; a thrown 42 has none,
// so kUnknownError stands in.
TEST(HandlerGuard, WhatEscapesAHandlerIsShownOnce) {
    const struct {
        const char* what;
        std::function<void()> handler;
        std::vector<std::string> shown;
        bool ran;
    } cases[] = {
        {"nothing thrown", [] {}, {}, true},
        {"a standard exception",
         [] { throw std::runtime_error("The disk is on fire"); },
         {"The disk is on fire"},
         false},
        {"a derived one", [] { throw std::out_of_range("No such line"); }, {"No such line"}, false},
        {"no exception class at all", [] { throw 42; }, {kUnknownError}, false},
    };
    for (const auto& c : cases) {
        ScriptedHost host;
        EXPECT_EQ(Guarded(host, c.handler), c.ran) << c.what;
        EXPECT_EQ(host.errors, c.shown) << c.what;
        // Errors go to the host by a way of their own and must not turn up among the ordinary
        // messages as well.
        EXPECT_TRUE(host.messages.empty()) << c.what;
    }
}

// Adds nothing to the fixture, but gives these tests a suite name of their own.
class GuardedEditor : public EditorTest {};

TEST_F(GuardedEditor, AHandlerThatThrowsLeavesTheEditorWorking) {
    Start();
    // Replaces the form's own handler, so the throw comes from inside a real click.
    form.BTestSection.OnClick = [] { throw std::runtime_error("The disk is on fire"); };
    EXPECT_FALSE(Guarded(host, [&] { form.BTestSection.UserClick(); }));
    EXPECT_EQ(host.errors, std::vector<std::string>{"The disk is on fire"});

    EXPECT_TRUE(Guarded(host, [&] { form.ESectionName.UserEdit("Still here"); }));
    EXPECT_EQ(Listed(), std::vector<std::string>{"Still here"});
    // Still the one error from the click: the edit after it reported nothing.
    EXPECT_EQ(host.errors.size(), 1u);
}

TEST_F(GuardedEditor, ClosingClosesOnlyWhenNothingThrowsAndTheFormAgrees) {
    const struct {
        const char* what;
        bool modified;
        // When not empty, this is the text of the exception that the question throws instead of
        // answering.
        std::string questionFails;
        std::deque<bool> answers;
        bool closes;
        std::vector<std::string> errors;
    } cases[] = {
        {"no changes", false, {}, {}, true, {}},
        {"changes thrown away", true, {}, {false}, true, {}},
        {"the question throws", true, "No answer", {}, false, {"No answer"}},
    };
    for (const auto& c : cases) {
        ScriptedHost caseHost;
        TFormZorviEdit caseForm(caseHost, system);
        caseHost.form = &caseForm;
        caseForm.InitializeEditor({}, {});
        caseForm.FormShow();
        if (c.modified) caseForm.ECommandLine.UserEdit("-x");
        caseHost.questionFails = c.questionFails;
        caseHost.confirmAnswers = c.answers;

        // Called without Guarded, so the closing itself has to catch the exception and report it.
        caseForm.Exit1.UserClick();
        EXPECT_EQ(caseHost.windowClosed, c.closes) << c.what;
        EXPECT_EQ(caseHost.errors, c.errors) << c.what;
        // A window that stays open keeps its list as it was.
        EXPECT_EQ(caseForm.CurrentSection() != nullptr, !c.closes) << c.what;
        // Closing does not reset the flag: it is still set after the changes were thrown away.
        EXPECT_EQ(caseForm.Modified, c.modified) << c.what;
    }
}

}  // namespace
}  // namespace zorvi::editor::test::test_handler_guard
