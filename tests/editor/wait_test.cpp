// The wait for a section's program and its timeout: what the panel shows, what a save writes (only
// a value that differs from its default, or a key that the section already holds), and when the
// timeout's controls are greyed.
#include <gtest/gtest.h>

#include <functional>
#include <string>
#include <vector>

#include "editor_fixture.h"

namespace zorvi::editor::test::test_wait {
namespace {

using WaitKeys = EditorTest;

// Section S holds the nine keys that every save writes, so that a save leaves their lines as they
// are; waitLines follow them.
std::string ListWith(const std::string& program, const std::string& waitLines) {
    return "[config]\norder=S\nvisible=1\n[S]\nprogram=" + program +
           "\ndir=\nparams=\npriority=norm\nwindow=norm\npause_before=0\npause_after=0\n"
           "disabled=0\nfreemem=0\n" +
           waitLines;
}

TEST_F(WaitKeys, TheKeysComeBackThroughPanelSaveAndReopenAsTheListHeldThem) {
    const struct {
        const char* what;
        const char* lines;  // of section S
        int item;           // the item of RGWait shown
        const char* shown;  // in EWaitTimeout
        const char* wait;   // in the saved file
        const char* timeout;
    } cases[] = {
        {"no keys", "", 0, "60,000", "<missing>", "<missing>"},
        {"its window", "wait=window\n", 1, "60,000", "window", "<missing>"},
        {"its end, with a timeout", "wait=exit\nwait_timeout=5000\n", 2, "5,000", "exit", "5000"},
        {"an explicit none", "wait=none\n", 0, "60,000", "none", "<missing>"},
        {"an explicit default timeout", "wait_timeout=60000\n", 0, "60,000", "<missing>", "60000"},
        {"timeout 0", "wait=window\nwait_timeout=0\n", 1, "0", "window", "0"},
        {"a negative timeout", "wait=exit\nwait_timeout=-250\n", 2, "-250", "exit", "-250"},
        {"a timeout above a day", "wait=exit\nwait_timeout=90000000\n", 2, "90,000,000", "exit",
         "90000000"},
        {"a known word in other letters", "wait=Exit\n", 0, "60,000", "Exit", "<missing>"},
        {"an unknown word", "wait=soon\nwait_timeout=100\n", 0, "100", "soon", "100"},
        {"an empty word", "wait=\n", 0, "60,000", "", "<missing>"},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.what);
        const std::string path = folder.File("round.zrv");
        WriteBytes(path, ListWith("p", c.lines));
        ScriptedHost caseHost;
        TFormZorviEdit edit(caseHost, system);
        edit.InitializeEditor(path, {});
        edit.FormShow();
        EXPECT_EQ(edit.RGWait.ItemIndex(), c.item);
        EXPECT_EQ(edit.EWaitTimeout.Text(), c.shown);
        EXPECT_FALSE(edit.Modified);

        // Another value changed stores the panel, wait and timeout included.
        ASSERT_TRUE(edit.EFileName.UserEdit("q"));
        ASSERT_TRUE(edit.Save1.UserClick());
        EXPECT_TRUE(caseHost.TakeMessages().empty());
        EXPECT_EQ(KeyIn(path, "S", "wait"), c.wait);
        EXPECT_EQ(KeyIn(path, "S", "wait_timeout"), c.timeout);
        EXPECT_EQ(ReadBytes(path), ListWith("q", c.lines)) << "only the program changed";

        TFormZorviEdit again(caseHost, system);
        again.InitializeEditor(path, {});
        EXPECT_EQ(again.RGWait.ItemIndex(), c.item);
        EXPECT_EQ(again.EWaitTimeout.Text(), c.shown);
    }
}

// A list written before the wait existed saves as it was, and a section that order does not name
// is no record of the editor's: its keys, the wait's among them, are left as they are.
TEST_F(WaitKeys, AListWithoutTheKeysSavesByteForByteAndOtherSectionsKeepTheirs) {
    const std::string spare = "[Spare]\nprogram=s\nwait=exit\nwait_timeout=5000\n";
    const std::string path = StartWith(ListWith("p", "") + spare);
    host.saveAnswers.push_back(path);
    ASSERT_TRUE(form.SaveAs.UserClick());
    EXPECT_EQ(ReadBytes(path), ListWith("p", "") + spare);

    form.EFileName.UserEdit("q");
    ASSERT_TRUE(form.Save1.UserClick());
    EXPECT_EQ(ReadBytes(path), ListWith("q", "") + spare);
    EXPECT_EQ(KeyIn(path, "Spare", "wait"), "exit");
    EXPECT_EQ(KeyIn(path, "Spare", "wait_timeout"), "5000");
    EXPECT_TRUE(host.messages.empty());
}

TEST_F(WaitKeys, WhatTheUserChoosesIsSavedAndAChangeBackToTheDefaultToo) {
    const struct {
        const char* what;
        const char* lines;  // of section S before
        int item;
        const char* typed;  // into EWaitTimeout; nullptr types nothing
        const char* wait;   // in the saved file
        const char* timeout;
    } cases[] = {
        {"its end for five seconds", "", 2, "5000", "exit", "5000"},
        {"its window, grouped", "", 1, "12,500", "window", "12500"},
        {"its window without a timeout", "", 1, nullptr, "window", "<missing>"},
        {"a day, the longest", "", 2, "86,400,000", "exit", "86400000"},
        {"beyond a day: held at a day", "", 2, "86400001", "exit", "86400000"},
        {"0, the launcher's default", "", 2, "0", "exit", "0"},
        {"below 0: held at 0", "", 2, "-5", "exit", "0"},
        {"no number: not taken", "wait_timeout=700\n", 1, "abc", "window", "700"},
        {"back to no wait", "wait=exit\nwait_timeout=5000\n", 0, nullptr, "none", "5000"},
        {"back to the default timeout", "wait=exit\nwait_timeout=5000\n", 2, "60000", "exit",
         "60000"},
        {"a known word in other letters, chosen", "wait=Exit\n", 2, nullptr, "exit", "<missing>"},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.what);
        const std::string path = folder.File("choice.zrv");
        WriteBytes(path, ListWith("p", c.lines));
        ScriptedHost caseHost;
        TFormZorviEdit edit(caseHost, system);
        edit.InitializeEditor(path, {});
        edit.FormShow();
        if (edit.RGWait.ItemIndex() != c.item) {
            ASSERT_TRUE(edit.RGWait.UserSelect(c.item));
            EXPECT_TRUE(edit.Modified);
        }
        if (c.typed) {
            ASSERT_TRUE(edit.EWaitTimeout.UserEdit(c.typed));
            EXPECT_TRUE(edit.Modified);
        }
        ASSERT_TRUE(edit.Save1.UserClick());
        EXPECT_TRUE(caseHost.TakeMessages().empty());
        EXPECT_EQ(KeyIn(path, "S", "wait"), c.wait);
        EXPECT_EQ(KeyIn(path, "S", "wait_timeout"), c.timeout);
    }
}

// Two sections swap names: each record is written into the other's former section, which holds
// the other's wait. The record without a wait must not take it over.
TEST_F(WaitKeys, ARecordWrittenIntoAnotherSectionDoesNotInheritItsWait) {
    const std::string path = StartWith(
        "[config]\norder=A,B\n[A]\nprogram=pa\n[B]\nprogram=pb\nwait=exit\nwait_timeout=5000\n");
    TypeName("tmp");
    ASSERT_TRUE(Pick(1));
    TypeName("A");
    ASSERT_TRUE(Pick(0));
    TypeName("B");
    ASSERT_TRUE(form.Save1.UserClick());
    ASSERT_TRUE(host.messages.empty()) << host.messages[0];
    EXPECT_EQ(KeyIn(path, "A", "program"), "pb");
    EXPECT_EQ(KeyIn(path, "A", "wait"), "exit");
    EXPECT_EQ(KeyIn(path, "A", "wait_timeout"), "5000");
    EXPECT_EQ(KeyIn(path, "B", "program"), "pa");
    EXPECT_EQ(KeyIn(path, "B", "wait"), "none");
    EXPECT_EQ(KeyIn(path, "B", "wait_timeout"), "60000");
}

TEST_F(WaitKeys, TheTimeoutIsGreyedWithTheSettingsAndWhileNoWaitIsChosen) {
    StartWith(
        "[config]\norder=Plain,Ends,Off\n[Plain]\nprogram=p\n[Ends]\nwait=exit\n"
        "[Off]\nwait=window\ndisabled=1\n");
    // RGWait, then the timeout's label, edit and up-down.
    const auto enabled = [&] {
        std::vector<bool> states{form.RGWait.Enabled()};
        for (TControl* control : form.WaitTimeoutControls()) states.push_back(control->Enabled());
        return states;
    };
    const std::vector<bool> none{false, false, false, false};
    const std::vector<bool> noWait{true, false, false, false};
    const std::vector<bool> all{true, true, true, true};
    const struct {
        const char* what;
        std::function<bool()> act;
        std::vector<bool> states;
    } steps[] = {
        {"a section without a wait", [] { return true; }, noWait},
        {"its end chosen", [&] { return form.RGWait.UserSelect(2); }, all},
        {"its window chosen", [&] { return form.RGWait.UserSelect(1); }, all},
        {"no wait chosen", [&] { return form.RGWait.UserSelect(0); }, noWait},
        {"a section that waits", [&] { return Pick(1); }, all},
        {"the section disabled", [&] { return form.CBDisabled.UserClick(); }, none},
        {"and enabled again", [&] { return form.CBDisabled.UserClick(); }, all},
        {"a disabled section that waits", [&] { return Pick(2); }, none},
        {"a section without a wait again", [&] { return Pick(0); }, noWait},
        {"no section left",
         [&] {
             return Click(form.BDeleteSection) && Click(form.BDeleteSection) &&
                    Click(form.BDeleteSection);
         },
         none},
        {"a new section", [&] { return Click(form.BNewSection); }, noWait},
    };
    for (const auto& step : steps) {
        ASSERT_TRUE(step.act()) << step.what;
        EXPECT_EQ(enabled(), step.states) << step.what;
    }
    // What is greyed takes nothing from the user.
    EXPECT_FALSE(form.EWaitTimeout.UserEdit("5000"));
    EXPECT_FALSE(form.UDWaitTimeout.UserArrowUp());
}

TEST_F(WaitKeys, ChoosingOrTypingMarksTheListAndShowingDoesNot) {
    StartWith("[config]\norder=A,B\n[A]\nwait=exit\nwait_timeout=5000\n[B]\nwait=window\n");
    ASSERT_TRUE(Pick(1));
    ASSERT_TRUE(Pick(0));
    EXPECT_FALSE(SaveEnabled());
    form.EWaitTimeout.UserEdit("6000");
    EXPECT_TRUE(SaveEnabled());
    form.FormShow();
    ASSERT_FALSE(SaveEnabled());
    form.RGWait.UserSelect(1);
    EXPECT_TRUE(SaveEnabled());
    form.FormShow();
    form.UDWaitTimeout.UserArrowUp();
    EXPECT_TRUE(SaveEnabled());
    EXPECT_EQ(form.EWaitTimeout.Text(), "7,000");
    // Above the arrows' ten minutes, Up keeps the typed time.
    form.EWaitTimeout.UserEdit("3,600,000");
    form.UDWaitTimeout.UserArrowUp();
    EXPECT_EQ(form.EWaitTimeout.Text(), "3,600,000");
}

}  // namespace
}  // namespace zorvi::editor::test::test_wait
