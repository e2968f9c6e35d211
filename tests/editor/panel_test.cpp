// The property panel as the user sees it: what a section shows, what a store keeps, the name
// checks, and the panel's three states.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "editor_fixture.h"

namespace zorvi::editor::test::test_panel {
namespace {

using Panel = EditorTest;

TEST_F(Panel, ShowingSectionsNeverMarksTheDocumentOrRenamesAnything) {
    StartWith(
        "[config]\norder=One,Two\n[One]\nprogram=a\nwindow=max\npriority=high\n"
        "pause_before=2500\ndisabled=1\nfreemem=64\n[Two]\nprogram=b\n");
    EXPECT_EQ(form.ESectionName.Text(), "One");
    EXPECT_FALSE(form.Modified);
    EXPECT_FALSE(SaveEnabled());
    ASSERT_TRUE(Pick(1));
    EXPECT_EQ(form.ESectionName.Text(), "Two");
    ASSERT_TRUE(Pick(0));
    EXPECT_FALSE(form.Modified);
    EXPECT_EQ(Listed(), (std::vector<std::string>{"One", "Two"}));
    EXPECT_EQ(form.Sections().Head().Next->Name, "One");
    EXPECT_EQ(form.EPauseBefore.Text(), "2,500");
    EXPECT_EQ(form.EFreeMegs.Text(), "64");
    EXPECT_TRUE(form.CBDisabled.Checked());
    EXPECT_FALSE(form.EFileName.Enabled());  // a disabled section greys its settings
    EXPECT_TRUE(form.ESectionName.Enabled());
}

TEST_F(Panel, WindowAndPriorityWordsShowAsTheirItemsAndAreNormalisedOnStore) {
    const struct {
        const char* word;
        int windowItem;
        const char* windowStored;
        int priorityItem;
        const char* priorityStored;
    } cases[] = {
        {"", 0, "norm", 1, "norm"},     {"norm", 0, "norm", 1, "norm"},
        {"max", 1, "max", 1, "norm"},   {"min", 2, "min", 1, "norm"},
        {"hide", 3, "hide", 1, "norm"}, {"idle", 0, "norm", 0, "idle"},
        {"high", 0, "norm", 2, "high"}, {"real", 0, "norm", 3, "real"},
        {"MAX", 0, "norm", 1, "norm"},  {"max ", 0, "norm", 1, "norm"},
        {"Idle", 0, "norm", 1, "norm"},
    };
    for (const auto& c : cases) {
        ScriptedHost caseHost;
        TFormZorviEdit caseForm(caseHost, system);
        caseForm.InitializeEditor({}, {});
        TSection& section = *caseForm.CurrentSection();
        section.Name = "S";
        section.Window = c.word;
        section.Priority = c.word;
        caseForm.ShowSection(&section);
        EXPECT_EQ(caseForm.RGWindowPosition.ItemIndex(), c.windowItem) << c.word;
        EXPECT_EQ(caseForm.RGPriority.ItemIndex(), c.priorityItem) << c.word;
        ASSERT_TRUE(caseForm.StoreSection(&section));
        EXPECT_EQ(section.Window, c.windowStored) << c.word;
        EXPECT_EQ(section.Priority, c.priorityStored) << c.word;
    }
}

TEST_F(Panel, NumberEditsHoldingNoNumberStoreThePositionTheyHad) {
    StartWith(
        "[config]\norder=S,T\n[S]\npause_before=700\npause_after=40000\nfreemem=300\n"
        "disabled=2\n");
    EXPECT_FALSE(form.CBDisabled.Checked());  // only 1 ticks it
    form.EPauseBefore.UserEdit("abc");
    ASSERT_TRUE(Pick(1));
    const TSection& s = *form.Sections().Head().Next;
    EXPECT_EQ(s.PauseBefore, 700);
    EXPECT_EQ(s.PauseAfter, 40000);  // beyond the panel's range, passed through unchanged
    EXPECT_EQ(s.FreeMem, 300);
    EXPECT_EQ(s.Disabled, 0);
    EXPECT_TRUE(host.messages.empty());

    ASSERT_TRUE(Pick(0));
    form.EPauseBefore.UserEdit("2500");
    form.UDFreeMegs.UserArrowDown();
    ASSERT_TRUE(Pick(1));
    EXPECT_EQ(s.PauseBefore, 2500);
    EXPECT_EQ(s.FreeMem, 299);  // a step from outside the range steps from the number shown

    // A typed number beyond the range is held at its end, and shown so.
    ASSERT_TRUE(Pick(0));
    form.EFreeMegs.UserEdit("2,500");
    ASSERT_TRUE(Pick(1));
    EXPECT_EQ(s.FreeMem, 256);
    ASSERT_TRUE(Pick(0));
    EXPECT_EQ(form.EFreeMegs.Text(), "256");
}

// The launcher waits up to a day, so a typed pause is kept up to that; the arrows stay in
// 0..32,000, and a longer pause in the list is shown and saved as it stands.
TEST_F(Panel, APauseTypedBeyondTheArrowsIsStoredUpToADay) {
    const std::string path =
        StartWith("[config]\norder=S,T\n[S]\nprogram=s\n[T]\nprogram=t\npause_before=100000000\n");
    form.EPauseBefore.UserEdit("180,000");
    form.EPauseAfter.UserEdit("86,400,001");  // beyond a day: held at a day
    ASSERT_TRUE(Pick(1));
    EXPECT_EQ(form.EPauseBefore.Text(), "100,000,000") << "shown as the list holds it";
    const TSection& s = *form.Sections().Head().Next;
    EXPECT_EQ(s.PauseBefore, 180000);
    EXPECT_EQ(s.PauseAfter, 86400000);
    // Up at a pause longer than the arrows go leaves it; the list's own value passes unchanged.
    ASSERT_TRUE(form.UDPauseBefore.UserArrowUp());
    EXPECT_EQ(form.EPauseBefore.Text(), "100,000,000");
    ASSERT_TRUE(Pick(0));
    EXPECT_EQ(form.EPauseAfter.Text(), "86,400,000");
    ASSERT_TRUE(form.Save1.UserClick());
    EXPECT_EQ(KeyIn(path, "S", "pause_before"), "180000");
    EXPECT_EQ(KeyIn(path, "S", "pause_after"), "86400000");
    EXPECT_EQ(KeyIn(path, "T", "pause_before"), "100000000");
}

TEST_F(Panel, TickingDisabledGreysTheSettingsAndMarksTheDocument) {
    StartWith("[config]\norder=On,Off\n[Off]\ndisabled=1\n");
    ASSERT_TRUE(form.CBDisabled.UserClick());
    for (TControl* c : form.SettingsControls()) EXPECT_FALSE(c->Enabled()) << c->Name();
    for (TControl* c : form.SectionControls()) EXPECT_TRUE(c->Enabled()) << c->Name();
    EXPECT_TRUE(form.BBrowseFileName.Enabled());
    EXPECT_TRUE(SaveEnabled());
    ASSERT_TRUE(form.CBDisabled.UserClick());
    for (TControl* c : form.SettingsControls()) EXPECT_TRUE(c->Enabled()) << c->Name();

    form.FormShow();  // back to unmodified, then show the disabled section
    ASSERT_TRUE(Pick(1));
    EXPECT_FALSE(form.EDefDir.Enabled());
    EXPECT_FALSE(SaveEnabled());
}

TEST_F(Panel, AnEmptyNameIsRefusedWithTheFocusInTheNameEdit) {
    StartWith("[config]\norder=A,B\n");
    TypeName("");
    form.EFileName.UserEdit("typed");
    EXPECT_FALSE(Pick(1) && Selected() == 1);
    EXPECT_EQ(Selected(), 0);
    EXPECT_EQ(host.TakeMessages(), std::vector<std::string>{kMsgEmptyName});
    EXPECT_EQ(host.focusMoves, std::vector<std::string>{"ESectionName"});
    EXPECT_EQ(form.EFileName.Text(), "typed");  // the panel keeps what the user typed
    EXPECT_EQ(form.Sections().Head().Next->Program, "");

    TypeName(" ");  // a single blank is a name
    ASSERT_TRUE(Pick(1));
    EXPECT_EQ(Selected(), 1);
    EXPECT_TRUE(host.messages.empty());
    EXPECT_EQ(form.Sections().Head().Next->Program, "typed");
}

TEST_F(Panel, ANameThatAnotherRecordBearsIsRefusedWithoutRegardToCase) {
    StartWith("[config]\norder=Games,games,Tools,Other\n");
    EXPECT_TRUE(Pick(2) && Selected() == 0);  // Games duplicates games
    EXPECT_EQ(host.TakeMessages(), std::vector<std::string>{kMsgDuplicateName});
    EXPECT_TRUE(host.focusMoves.empty());
    TypeName("Games2");
    ASSERT_TRUE(Pick(2));
    ASSERT_EQ(form.ESectionName.Text(), "Tools");
    ASSERT_TRUE(Click(form.BDeleteSection));
    // A deleted record's name is free again: the user can no longer see it.
    ASSERT_EQ(form.ESectionName.Text(), "Games2");
    TypeName("tOOLS");
    EXPECT_TRUE(Pick(1));
    EXPECT_EQ(Selected(), 1);
    EXPECT_TRUE(host.TakeMessages().empty());
    // Blanks around a name do not make another section of the file either.
    TypeName("Other ");
    EXPECT_TRUE(Pick(0));
    EXPECT_EQ(Selected(), 1);
    EXPECT_EQ(host.TakeMessages(), std::vector<std::string>{kMsgDuplicateName});
}

TEST_F(Panel, StoringWithNothingSelectedChangesNothing) {
    StartWith("[config]\norder=Only\n[Only]\nprogram=p\n");
    ASSERT_TRUE(Click(form.BDeleteSection));
    ASSERT_EQ(Selected(), -1);
    TSection* deleted = form.Sections().Head().Next;
    form.EFileName.SetText("not stored");
    EXPECT_TRUE(form.StoreSection(deleted));
    EXPECT_EQ(deleted->Program, "p");
    EXPECT_TRUE(host.messages.empty());
}

TEST_F(Panel, PanelStatesFollowWhatTheListHolds) {
    StartWith(
        "[config]\norder=Only\n[Only]\nprogram=p\npause_before=300\nwindow=hide\n"
        "priority=idle\ndisabled=0\n");
    ASSERT_TRUE(Click(form.BDeleteSection));
    // Empty: blank values and the settings and section controls disabled; New stays usable.
    EXPECT_EQ(form.EFileName.Text(), "");
    EXPECT_EQ(form.EPauseBefore.Text(), "0");
    EXPECT_EQ(form.RGWindowPosition.ItemIndex(), 0);
    EXPECT_EQ(form.RGPriority.ItemIndex(), 1);
    EXPECT_FALSE(form.CBDisabled.Checked());
    for (TControl* c : form.SettingsControls()) EXPECT_FALSE(c->Enabled()) << c->Name();
    for (TControl* c : form.SectionControls()) EXPECT_FALSE(c->Enabled()) << c->Name();
    for (TControl* c :
         std::vector<TControl*>{&form.BNewSection, &form.BTestSection, &form.BBrowseFileName,
                                &form.LBSectionNames, &form.CBInvisible}) {
        EXPECT_TRUE(c->Enabled()) << c->Name();
    }
    EXPECT_FALSE(form.ESectionName.UserEdit("x"));

    // New section: the only listed one is itself the one stored, so its empty name is refused,
    // and the panel is enabled again with the new section shown.
    ASSERT_TRUE(Click(form.BNewSection));
    EXPECT_EQ(host.TakeMessages(), std::vector<std::string>{kMsgEmptyName});
    EXPECT_EQ(Listed(), std::vector<std::string>{""});
    EXPECT_EQ(Selected(), 0);
    for (TControl* c : form.SettingsControls()) EXPECT_TRUE(c->Enabled()) << c->Name();
    for (TControl* c : form.SectionControls()) EXPECT_TRUE(c->Enabled()) << c->Name();
}

TEST_F(Panel, DeletingLeavesAFirstDisabledSectionGreyed) {
    StartWith("[config]\norder=A,B\n[A]\ndisabled=1\n");
    ASSERT_TRUE(Pick(1));
    ASSERT_TRUE(Click(form.BDeleteSection));
    EXPECT_EQ(form.ESectionName.Text(), "A");
    for (TControl* c : form.SettingsControls()) EXPECT_FALSE(c->Enabled()) << c->Name();
    for (TControl* c : form.SectionControls()) EXPECT_TRUE(c->Enabled()) << c->Name();
}

}  // namespace
}  // namespace zorvi::editor::test::test_panel
