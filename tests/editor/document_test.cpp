// Loading and saving whole lists, the File menu's commands and the "Save file first?" prompt.
#include <gtest/gtest.h>

#include <algorithm>
#include <filesystem>
#include <string>
#include <vector>

#include "editor_fixture.h"

namespace zorvi::editor::test::test_document {
namespace {

namespace fs = std::filesystem;
using Document = EditorTest;

// The box is ticked when the low byte of visible is zero: 256 is 0x100, so its low byte is 0 and
// the list is invisible, while 2 leaves it visible. Text that is no number, such as abc, counts as
// zero, yet a missing key leaves the box clear. Empty entries between commas make no record, so
// order=,,, lists nothing.
TEST_F(Document, OrderIsSplitIntoRecordsAndVisibleTicksInvisibleByItsLowByte) {
    const struct {
        const char* config;
        std::vector<std::string> listed;
        bool invisible;
    } cases[] = {
        {"order=a,b,c\n", {"a", "b", "c"}, false},
        {"order=a,,b\nvisible=0\n", {"a", "b"}, true},  // an entry without a name is passed over
        {"order=,,,\n", {}, false},
        {"order=a,b,\nvisible=1\n", {"a", "b"}, false},
        {"order=\nvisible=2\n", {}, false},
        {"order= a\nvisible=256\n", {"a"}, true},  // the store drops blanks around a value
        {"visible=abc\n", {}, true},
    };
    for (const auto& c : cases) {
        // A new host and form for each case, so that no list, tick or Modified flag carries over
        // from the case before.
        ScriptedHost caseHost;
        TFormZorviEdit caseForm(caseHost, system);
        const std::string path = folder.File("case.zrv");
        WriteBytes(path, std::string("[config]\n") + c.config);
        caseForm.InitializeEditor(path, {});
        caseForm.FormShow();
        EXPECT_EQ(caseForm.LBSectionNames.Items(), c.listed) << c.config;
        EXPECT_EQ(caseForm.CBInvisible.Checked(), c.invisible) << c.config;
        // Loading sets the list and the box itself, and that must not count as an edit by the
        // user.
        EXPECT_FALSE(caseForm.Modified) << c.config;
        // Without a record there is nothing to name, so the name edit is enabled only when the
        // list has an entry.
        EXPECT_EQ(caseForm.ESectionName.Enabled(), !c.listed.empty()) << c.config;
    }
}

// The path names a file that does not exist yet. It loads without a record, unlike a start without
// a path, which gives one unnamed record to type into.
TEST_F(Document, AMissingFileLoadsAsAnEmptyListAndIsCreatedBySave) {
    const std::string path = folder.File("new.zrv");
    Start(path);
    EXPECT_EQ(form.LBSectionNames.Count(), 0);
    EXPECT_FALSE(form.CBInvisible.Checked());
    EXPECT_FALSE(form.EFileName.Enabled());
    AddSection("Mail", "mail.exe");
    // Emptying the messages here lets the check after the save see only what was reported from
    // this point on.
    host.TakeMessages();  // the new only section refuses its own empty name once
    TypeName("Mail");
    form.Save1.UserClick();
    EXPECT_TRUE(host.messages.empty());
    EXPECT_EQ(KeyIn(path, "config", "order"), "Mail");
    EXPECT_EQ(KeyIn(path, "config", "visible"), "1");
    EXPECT_EQ(KeyIn(path, "Mail", "program"), "mail.exe");
    // The window was never chosen, yet the save writes its default in full.
    EXPECT_EQ(KeyIn(path, "Mail", "window"), "norm");
    EXPECT_EQ(SectionHeaders(path), (std::vector<std::string>{"config", "Mail"}));
    EXPECT_FALSE(SaveEnabled());
}

// A save rewrites the keys it owns and removes the sections of deleted records. Everything else in
// the file stays: comments, the temp and extra keys, and sections that order never listed.
TEST_F(Document, SaveMergesIntoTheFileKeepingWhatTheEditorDoesNotKnow) {
    const std::string path = StartWith(
        "; a comment\n[config]\norder=a,b,c\ntemp=1\nvisible=1\n[a]\nprogram=pa\nextra=keep\n"
        "[b]\nprogram=pb\n[c]\nprogram=pc\nwindow=MAX\n[foreign]\nx=1\n");
    ASSERT_TRUE(Pick(1));
    // The deletion must not put c on show, or its window text would be normalised and the check
    // for MAX below would fail.
    ASSERT_TRUE(Click(form.BDeleteSection));
    // The file says visible=1, so the box starts clear and this click ticks it, which is saved as
    // 0.
    ASSERT_TRUE(form.CBInvisible.UserClick());
    ASSERT_TRUE(form.TBSave.UserClick());
    EXPECT_EQ(KeyIn(path, "config", "order"), "a,c");
    EXPECT_EQ(KeyIn(path, "config", "visible"), "0");
    EXPECT_EQ(KeyIn(path, "config", "temp"), "1");
    EXPECT_EQ(KeyIn(path, "a", "extra"), "keep");
    EXPECT_EQ(KeyIn(path, "c", "window"), "MAX");   // never shown, so never normalised
    EXPECT_EQ(KeyIn(path, "a", "window"), "norm");  // shown, and stored before the save
    EXPECT_FALSE(HasSection(path, "b"));
    EXPECT_TRUE(HasSection(path, "foreign"));
    EXPECT_NE(ReadBytes(path).find("; a comment"), std::string::npos);
}

// Every way in which a removal could land on a section that a live record stands in.
TEST_F(Document, SaveNeverRemovesTheSectionOfALiveRecord) {
    // Five records stand in four sections, because the store finds sections without regard to case
    // and tools therefore reads [Tools]. Each step below leaves a former section name that some
    // live record also bears when the list is saved, so a removal made by name alone would lose
    // data.
    const std::string path = StartWith(
        "[config]\norder=A,B,notes,Tools,tools\n[A]\nprogram=pa\n[B]\nprogram=pb\n"
        "[notes]\nprogram=pn\n[Tools]\nprogram=pT\n");
    // A and B swap names, through a free name.
    TypeName("tmp");
    // The first record is called tmp by now, so A is free for the second one. The two records
    // never bear the same name between the steps.
    ASSERT_TRUE(Pick(1));
    TypeName("A");
    ASSERT_TRUE(Pick(0));
    TypeName("B");
    // A case-only rename.
    ASSERT_TRUE(Pick(2));
    TypeName("Notes");
    // Delete Tools, whose name the live tools bears but for case.
    ASSERT_TRUE(Pick(3));
    ASSERT_TRUE(Click(form.BDeleteSection));
    ASSERT_TRUE(Pick(2));
    form.Save1.UserClick();
    ASSERT_TRUE(host.messages.empty()) << host.messages[0];

    // The swap moves names, not positions: the first record, once A, is now B and still comes
    // first.
    EXPECT_EQ(KeyIn(path, "config", "order"), "B,A,Notes,tools");
    // The program follows its record, so pa is now found under B and pb under A. Renaming section
    // by section without care for the swap would overwrite one with the other.
    EXPECT_EQ(KeyIn(path, "B", "program"), "pa");
    EXPECT_EQ(KeyIn(path, "A", "program"), "pb");
    EXPECT_EQ(KeyIn(path, "Notes", "program"), "pn");
    EXPECT_EQ(KeyIn(path, "tools", "program"), "pT");  // both records read the one section
    // KeyIn finds a section whatever its case, so it could not tell [Notes] from [notes]. The
    // headers as written in the file show that the rename was really made.
    const auto headers = SectionHeaders(path);
    EXPECT_NE(std::find(headers.begin(), headers.end(), "Notes"), headers.end());
    EXPECT_EQ(std::find(headers.begin(), headers.end(), "notes"), headers.end());

    // And the list reads back as it was saved.
    TFormZorviEdit again(host, system);
    again.InitializeEditor(path, {});
    EXPECT_EQ(again.LBSectionNames.Items(), (std::vector<std::string>{"B", "A", "Notes", "tools"}));
}

// The deleted record still has to remove its section [X], but by the time of the save the other
// record is called X. The removal must take away the old content of [X] and spare what the live
// record puts there.
TEST_F(Document, ALiveRecordBearingTheFormerNameOfADeletedOneKeepsItsSection) {
    const std::string path = StartWith(
        "[config]\norder=Other,X\n[Other]\nprogram=o\n"
        "[X]\nprogram=x\n");
    ASSERT_TRUE(Pick(1));
    TypeName("Y");
    ASSERT_TRUE(Click(form.BDeleteSection));  // stands in the file as X, named Y
    TypeName("X");                            // the live record before it takes the name X
    form.Save1.UserClick();
    ASSERT_TRUE(host.messages.empty()) << host.messages[0];
    EXPECT_EQ(KeyIn(path, "config", "order"), "X");
    // The value o shows that the section now belongs to the record that was Other. An x would be
    // the deleted record's program, and a missing key would mean that the removal hit the live
    // section.
    EXPECT_EQ(KeyIn(path, "X", "program"), "o");
    EXPECT_FALSE(HasSection(path, "Other"));
    EXPECT_FALSE(HasSection(path, "Y"));
}

// A record renamed to a live record's name and then deleted is out of sight: it must not block
// the save, and the save must not take the live record's section away with the deleted one.
TEST_F(Document, ADeletedRecordsNameBlocksNoSaveAndTheLiveSectionStays) {
    // In the first case the record B is renamed to A and deleted. The live A must keep its program
    // pa, while [B], the section the deleted record came from, must go. The third case does the
    // same with a, which the store takes for the same name as A.
    const struct {
        const char* what;
        int picked;
        const char* typed;
        const char* order;  // after the save
        const char* kept;   // section that the live record keeps, with its program
        const char* keptProgram;
        const char* removed;  // the deleted record's own section
    } cases[] = {
        {"the later record takes the earlier one's name", 1, "A", "A", "A", "pa", "B"},
        {"the earlier record takes the later one's name", 0, "B", "B", "B", "pb", "A"},
        {"a case-only copy of the other name", 1, "a", "A", "A", "pa", "B"},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.what);
        const std::string path = folder.File(std::string("deleted-") + c.typed + ".zrv");
        WriteBytes(path, "[config]\norder=A,B\n[A]\nprogram=pa\n[B]\nprogram=pb\n");
        TFormZorviEdit edit(host, system);
        edit.InitializeEditor(path, {});
        edit.FormShow();
        ASSERT_TRUE(edit.LBSectionNames.UserSelect(c.picked));
        // The whole name arrives in one edit, so the clash with the live record is there at once
        // and still unresolved when the record is deleted.
        edit.ESectionName.UserEdit(c.typed);
        ASSERT_TRUE(edit.BDeleteSection.UserClick());
        edit.Save1.UserClick();
        // Taking the messages also empties the shared host, so one case cannot fail because of
        // what another left behind.
        EXPECT_EQ(host.TakeMessages(), std::vector<std::string>{});
        EXPECT_FALSE(edit.Modified);
        EXPECT_EQ(KeyIn(path, "config", "order"), c.order);
        EXPECT_EQ(KeyIn(path, c.kept, "program"), c.keptProgram);
        EXPECT_FALSE(HasSection(path, c.removed));
    }
}

// The order line alone comes to 600 + 1 + 700 = 1301 characters here, so a buffer of fixed size
// anywhere between the edits and the file would show up as a cut value.
TEST_F(Document, NamesValuesAndOrderAreKeptWholeWhateverTheirLength) {
    const std::string path = folder.File("long.zrv");
    Start();
    const std::string first(600, 'n');
    TypeName(first);
    form.EFileName.UserEdit(std::string(2000, 'p'));
    form.ECommandLine.UserEdit(std::string(5000, 'q'));
    AddSection(std::string(700, 'm'), "m.exe");
    // The list was started without a path, so the file name comes from the answer queued here.
    // Answers must be queued before the click that brings up the dialog.
    host.saveAnswers.push_back(path);
    form.SaveAs.UserClick();
    EXPECT_EQ(KeyIn(path, "config", "order"), first + "," + std::string(700, 'm'));

    TFormZorviEdit again(host, system);
    again.InitializeEditor(path, {});
    ASSERT_EQ(again.LBSectionNames.Count(), 2);
    // InitializeEditor alone is enough to fill the panel with the first record, so the edits can
    // be read without FormShow.
    EXPECT_EQ(again.ESectionName.Text(), first);
    EXPECT_EQ(again.EFileName.Text(), std::string(2000, 'p'));
    EXPECT_EQ(again.ECommandLine.Text(), std::string(5000, 'q'));
}

TEST_F(Document, AFailedSaveIsReportedAndTheDocumentStaysModified) {
    // File only makes up the path. The folder is never created, so the write must fail.
    const std::string path = folder.File("missing-folder") + "/list.zrv";
    Start();
    TypeName("A");
    host.saveAnswers.push_back(path);
    form.Save1.UserClick();
    ASSERT_EQ(host.messages.size(), 1u);
    EXPECT_NE(host.messages[0].find("Could not save"), std::string::npos) << host.messages[0];
    // The flag must outlive the failure, or the user could close the editor without being asked
    // and lose the list.
    EXPECT_TRUE(form.Modified);
    EXPECT_TRUE(SaveEnabled());
    EXPECT_EQ(form.CurrentFileName, "") << "named after a file that was not written";
}

// A failed save says what happened in words the user can act on, then the system's text.
TEST_F(Document, AFailedSaveSaysWhyInTheUsersWords) {
    const std::string readOnly = folder.File("read-only.zrv");
    WriteBytes(readOnly, "[config]\norder=\n");
    // Leaves the file readable by everybody and writable by nobody. The save has to fail and, as
    // checked after the loop, leave the content as it was.
    fs::permissions(readOnly,
                    fs::perms::owner_read | fs::perms::group_read | fs::perms::others_read);
    fs::create_directory(folder.File("folder.zrv"));
    const struct {
        std::string path;
        std::string says;
    } cases[] = {
        {folder.File("folder.zrv"), "Could not save \"folder.zrv\": a folder has that name."},
        {folder.File("missing") + system.PathSeparator() + "list.zrv",
         "Could not save \"list.zrv\": its folder does not exist."},
        {readOnly,
         "Could not save \"read-only.zrv\": the file is read-only or you may not write to its folder."},
    };
    Start();
    TypeName("A");
    for (const auto& c : cases) {
        // Setting the name directly makes Save go straight to this path without a dialog. One form
        // serves all the cases, as each failure leaves it modified and ready to save again.
        form.CurrentFileName = c.path;
        form.Save1.UserClick();
        const std::vector<std::string> messages = host.TakeMessages();
        ASSERT_EQ(messages.size(), 1u) << c.path;
        // Only the start is compared, because the text after Details comes from the system and
        // differs between platforms.
        EXPECT_TRUE(messages[0].starts_with(c.says + "\n\nDetails: ")) << messages[0];
        EXPECT_TRUE(form.Modified);
    }
    EXPECT_EQ(ReadBytes(readOnly), "[config]\norder=\n");
    // Gives the owner the right to write again, since some systems refuse to delete a read-only
    // file and it would then stay behind in the scratch folder.
    fs::permissions(readOnly, fs::perms::owner_write, fs::perm_options::add);
}

// The record must remember that it stands in the file as Old until a save succeeds. If the failed
// save had already marked it as written under New, the next one would leave [Old] behind.
TEST_F(Document, ARenameSurvivesAFailedSaveAndIsMadeByTheNextOne) {
    const std::string path = StartWith("[config]\norder=Old\n[Old]\nprogram=p\n");
    TypeName("New");
    form.CurrentFileName = folder.File("missing-folder") + "/list.zrv";
    form.Save1.UserClick();
    ASSERT_EQ(host.TakeMessages().size(), 1u);
    form.CurrentFileName = path;
    form.Save1.UserClick();
    EXPECT_TRUE(host.messages.empty());
    EXPECT_FALSE(HasSection(path, "Old"));
    EXPECT_EQ(KeyIn(path, "New", "program"), "p");
}

TEST_F(Document, SaveOnAnUnnamedListAsksForANameOnceAndCancelWritesNothing) {
    Start();
    TypeName("A");
    // An empty optional plays the user pressing Cancel in the dialog.
    host.saveAnswers.push_back(std::nullopt);
    form.Save1.UserClick();
    EXPECT_TRUE(SaveEnabled());
    EXPECT_EQ(form.CurrentFileName, "");
    ASSERT_EQ(host.saveRuns.size(), 1u);
    EXPECT_EQ(host.saveRuns[0].DefaultExt, "zrv");
    EXPECT_EQ(host.saveRuns[0].Filter, "Zorvi files|*.zrv");
    // The dialog opens without a suggested name, as the list has none yet.
    EXPECT_EQ(host.saveRuns[0].FileName, "");

    const std::string path = folder.File("named.zrv");
    host.saveAnswers.push_back(path);
    form.Save1.UserClick();
    // Two in total means one dialog for each save: the cancelled one was not repeated, and the
    // second save asked only once.
    EXPECT_EQ(host.saveRuns.size(), 2u);
    EXPECT_EQ(form.CurrentFileName, path);
    EXPECT_FALSE(SaveEnabled());
    EXPECT_EQ(KeyIn(path, "config", "order"), "A");
}

TEST_F(Document, ARefusedNameStopsTheSave) {
    const std::string path = StartWith("[config]\norder=A\n[A]\nprogram=p\n");
    // The text is empty, so TypeName sends its clearing edit and nothing more, which leaves the
    // section without a name.
    TypeName("");
    form.Save1.UserClick();
    EXPECT_EQ(host.TakeMessages(), std::vector<std::string>{kMsgEmptyName});
    EXPECT_TRUE(form.Modified);
    // The refusal comes before anything is written, so the file still has its old order.
    EXPECT_EQ(KeyIn(path, "config", "order"), "A");
}

// Yes to "Save file first?" followed by no save stops the command that asked; No goes on.
TEST_F(Document, YesWithoutASaveStopsNewOpenAndClose) {
    // Each kind of failure is tried with each command, nine runs in all.
    enum class Failure { RefusedName, CancelledSaveAs, WriteFails };
    enum class Command { New, Open, Close };
    for (Failure failure : {Failure::RefusedName, Failure::CancelledSaveAs, Failure::WriteFails}) {
        for (Command command : {Command::New, Command::Open, Command::Close}) {
            // The tens digit is the failure and the units digit the command, so a trace of 21
            // means WriteFails with Open.
            SCOPED_TRACE(static_cast<int>(failure) * 10 + static_cast<int>(command));
            ScriptedHost caseHost;
            TFormZorviEdit caseForm(caseHost, system);
            caseHost.form = &caseForm;
            caseForm.InitializeEditor({}, {});
            caseForm.FormShow();
            caseForm.ESectionName.UserEdit(failure == Failure::RefusedName ? "" : "Kept");
            caseForm.EFileName.UserEdit("work.exe");
            if (failure == Failure::WriteFails) {
                caseForm.CurrentFileName = folder.File("missing-folder") + "/x.zrv";
            }
            // With a file name set no dialog is needed, which leaves the empty name as the reason
            // the save stops.
            if (failure == Failure::RefusedName) caseForm.CurrentFileName = folder.File("x.zrv");
            if (failure == Failure::CancelledSaveAs) caseHost.saveAnswers.push_back(std::nullopt);
            caseHost.confirmAnswers.push_back(true);
            switch (command) {
                case Command::New: caseForm.New.UserClick(); break;
                case Command::Open: caseForm.Open1.UserClick(); break;
                case Command::Close: caseForm.Exit1.UserClick(); break;
            }
            EXPECT_EQ(caseHost.questions, std::vector<std::string>{kMsgSaveFirst});
            // The Open command must stop before its own dialog, not just ignore the file chosen
            // there.
            EXPECT_TRUE(caseHost.openRuns.empty());
            EXPECT_FALSE(caseHost.windowClosed);
            EXPECT_TRUE(caseForm.Modified);
            EXPECT_EQ(caseForm.EFileName.Text(), "work.exe");
            ASSERT_FALSE(caseForm.Sections().Live().empty());
        }
    }
}

TEST_F(Document, NoToTheQuestionGoesOnAndNothingAsksWhenUnmodified) {
    const std::string path = StartWith("[config]\norder=A\n[A]\nprogram=p\n");
    form.New.UserClick();  // unmodified: no question
    EXPECT_TRUE(host.questions.empty());
    // A new list is not empty: it starts with one record without a name, ready to be typed into.
    EXPECT_EQ(Listed(), std::vector<std::string>{""});
    EXPECT_EQ(form.CurrentFileName, "");
    EXPECT_FALSE(SaveEnabled());
    EXPECT_TRUE(form.EFileName.Enabled());

    TypeName("B");
    host.confirmAnswers.push_back(false);
    form.TBNew.UserClick();
    EXPECT_EQ(host.questions.size(), 1u);
    EXPECT_EQ(Listed(), std::vector<std::string>{""});
    EXPECT_FALSE(SaveEnabled());
    // The answer No must write nothing, so the first file is as it was.
    EXPECT_EQ(KeyIn(path, "config", "order"), "A");

    TypeName("C");
    host.confirmAnswers.push_back(false);
    host.openAnswers.push_back(std::nullopt);  // No, then cancel: the old list stays, modified
    form.Open1.UserClick();
    EXPECT_EQ(Listed(), std::vector<std::string>{"C"});
    EXPECT_TRUE(form.Modified);

    host.confirmAnswers.push_back(false);
    // The cancelled Open left the list modified, so closing asks again and uses up the No queued
    // above.
    form.Exit1.UserClick();
    EXPECT_TRUE(host.windowClosed);
    // Closing drops the deleted records as well as the live ones.
    EXPECT_TRUE(form.Sections().Records().empty());
}

// The save must reach the old file before Open replaces the list and the current file name;
// otherwise the edit would be lost or land in other.zrv.
TEST_F(Document, YesSavesThenTheCommandGoesOn) {
    const std::string path = StartWith("[config]\norder=A\n[A]\nprogram=p\n");
    form.EFileName.UserEdit("q");
    host.confirmAnswers.push_back(true);
    const std::string other = folder.File("other.zrv");
    WriteBytes(other, "[config]\norder=X,Y\n");
    host.openAnswers.push_back(other);
    form.TBOpen.UserClick();
    EXPECT_EQ(KeyIn(path, "A", "program"), "q");
    // The file has no [X] or [Y] section. An entry in order is enough to make a record.
    EXPECT_EQ(Listed(), (std::vector<std::string>{"X", "Y"}));
    EXPECT_EQ(form.CurrentFileName, other);
    ASSERT_EQ(host.openRuns.size(), 1u);
    EXPECT_EQ(host.openRuns[0].DefaultExt, "zrv");
    EXPECT_EQ(host.openRuns[0].Filter, "Zorvi files|*.zrv");
    EXPECT_FALSE(SaveEnabled());
}

TEST_F(Document, NewKeepsInvisibleLaunchingAsItWas) {
    StartWith("[config]\norder=A\nvisible=0\n");
    ASSERT_TRUE(form.CBInvisible.Checked());
    form.New.UserClick();  // loading ticked the box with Updating set: not modified
    EXPECT_TRUE(host.questions.empty());
    EXPECT_TRUE(form.CBInvisible.Checked());
}

// Z is neither a record of this list nor one deleted from it, so its section stays in the target
// although the new order no longer names it.
TEST_F(Document, SaveAsOntoAnotherListKeepsItsTempAndForeignSections) {
    StartWith("[config]\norder=A\n[A]\nprogram=a\n");
    const std::string target = folder.File("target.zrv");
    WriteBytes(target, "[config]\norder=Z\ntemp=1\n[Z]\nprogram=z\n");
    host.saveAnswers.push_back(target);
    form.SaveAs.UserClick();
    EXPECT_EQ(KeyIn(target, "config", "order"), "A");
    EXPECT_EQ(KeyIn(target, "config", "temp"), "1");
    EXPECT_EQ(KeyIn(target, "Z", "program"), "z");
    EXPECT_EQ(KeyIn(target, "A", "program"), "a");
}

}  // namespace
}  // namespace zorvi::editor::test::test_document

namespace zorvi::editor::test::test_document {
namespace {

// The panel's content as the user sees it, so that what was entered and what is shown later can be
// compared field by field with one ==.
struct PanelValues {
    std::string name, program, dir, params, pauseBefore, pauseAfter, freeMegs;
    // Window and priority are positions in their radio groups, not the words in the file: window 2
    // is saved as min, as the Notes row below shows.
    int window = 0;
    int priority = 1;
    bool disabled = false;
    bool operator==(const PanelValues&) const = default;
};

// The disabled box comes last because ticking it greys the other controls. A click toggles it, so
// it is clicked only when its state differs from the one wanted.
void Enter(TFormZorviEdit& form, const PanelValues& v) {
    form.ESectionName.UserEdit(v.name);
    form.EFileName.UserEdit(v.program);
    form.EDefDir.UserEdit(v.dir);
    form.ECommandLine.UserEdit(v.params);
    form.EPauseBefore.UserEdit(v.pauseBefore);
    form.EPauseAfter.UserEdit(v.pauseAfter);
    form.EFreeMegs.UserEdit(v.freeMegs);
    form.RGWindowPosition.UserSelect(v.window);
    form.RGPriority.UserSelect(v.priority);
    if (form.CBDisabled.Checked() != v.disabled) form.CBDisabled.UserClick();  // greys the rest
}

// The values are matched to the members of PanelValues by position. Two strings in the wrong order
// would still compile, so keep both lists in step.
PanelValues Shown(const TFormZorviEdit& form) {
    return {form.ESectionName.Text(),    form.EFileName.Text(),
            form.EDefDir.Text(),         form.ECommandLine.Text(),
            form.EPauseBefore.Text(),    form.EPauseAfter.Text(),
            form.EFreeMegs.Text(),       form.RGWindowPosition.ItemIndex(),
            form.RGPriority.ItemIndex(), form.CBDisabled.Checked()};
}

TEST_F(Document, WhatIsEnteredInThePanelComesBackAfterSaveAndLoad) {
    // Numbers are given as the edits show them, with a thousands separator, so that the same row
    // serves for entry and comparison. The file holds plain digits: 32,000 is stored as 32000.
    const std::vector<PanelValues> sections = {
        {"Mail", "C:\\Apps\\Mail\\mail.exe", "C:\\Apps\\Mail", "", "0", "3,000", "0", 1, 1, false},
        {"Notes", "C:\\Windows\\notepad.exe", "", "C:\\todo.txt", "500", "0", "64", 2, 0, false},
        {"My Tool", "/usr/bin/tool", "/tmp", "-a \"b c\"", "32,000", "100", "256", 3, 3, true},
        {"x", "", "", "", "0", "0", "0", 0, 2, true},
    };
    Start();
    for (std::size_t i = 0; i < sections.size(); ++i) {
        // Start has already made the first record, so four rows need only three clicks.
        if (i > 0) {
            ASSERT_TRUE(Click(form.BNewSection));
        }
        Enter(form, sections[i]);
    }
    form.CBInvisible.UserClick();
    const std::string path = folder.File("round.zrv");
    host.saveAnswers.push_back(path);
    form.Save1.UserClick();
    ASSERT_TRUE(host.messages.empty()) << host.messages[0];
    EXPECT_EQ(KeyIn(path, "config", "order"), "Mail,Notes,My Tool,x");
    EXPECT_EQ(KeyIn(path, "Notes", "window"), "min");
    EXPECT_EQ(KeyIn(path, "My Tool", "pause_before"), "32000");

    ScriptedHost otherHost;
    TFormZorviEdit loaded(otherHost, system);
    loaded.InitializeEditor(path, {});
    EXPECT_TRUE(loaded.CBInvisible.Checked());
    for (std::size_t i = 0; i < sections.size(); ++i) {
        // The first section is on show after loading, so the result of selecting it does not
        // matter.
        ASSERT_TRUE(loaded.LBSectionNames.UserSelect(static_cast<int>(i)) || i == 0);
        EXPECT_EQ(Shown(loaded), sections[i]) << sections[i].name;
    }
    EXPECT_TRUE(otherHost.messages.empty());
}

// The title bar names the open list's file, and only once the list is that file's.
TEST_F(Document, TheTitleNamesTheFileOfTheOpenList) {
    Start();
    EXPECT_EQ(form.FormCaption.Caption(), "ZorviEditor");
    // Sets a separator of the test's own, so the captions below do not depend on the default one.
    form.SetTitleSeparator(" = ");
    TypeName("A");

    // Assigning replaces the whole queue, so no earlier answer can be left for a later dialog.
    host.saveAnswers = {folder.File("missing-folder") + system.PathSeparator() + "x.zrv"};
    form.Save1.UserClick();
    ASSERT_EQ(host.TakeMessages().size(), 1u);
    EXPECT_EQ(form.FormCaption.Caption(), "ZorviEditor") << "named after a file not written";
    EXPECT_EQ(form.CurrentFileName, "");

    const std::string first = folder.File("first.zrv");
    host.saveAnswers = {first};
    ASSERT_TRUE(form.Save1.UserClick());
    EXPECT_EQ(form.FormCaption.Caption(), "first.zrv = ZorviEditor");

    form.New.UserClick();
    EXPECT_EQ(form.FormCaption.Caption(), "ZorviEditor");
    host.openAnswers = {first};
    form.Open1.UserClick();
    EXPECT_EQ(form.FormCaption.Caption(), "first.zrv = ZorviEditor");
    // A cancelled Save As changes neither the list nor its file, so the title has to stay.
    host.saveAnswers = {std::nullopt};
    form.SaveAs.UserClick();
    EXPECT_EQ(form.FormCaption.Caption(), "first.zrv = ZorviEditor");
    EXPECT_TRUE(host.TakeMessages().empty());
}

}  // namespace
}  // namespace zorvi::editor::test::test_document
