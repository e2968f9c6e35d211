// File > Run at login: the check mark that follows the open list, adding and removing the list's
// login entry, saving first, and the entry following the list on Save as.
#include <gtest/gtest.h>

#include <filesystem>
#include <optional>
#include <string>
#include <vector>

#include "editor_fixture.h"

namespace zorvi::editor::test::test_login {
namespace {

// Section A with program=a is what the later checks read back: a copy made by Save as must still
// hold "a", and an edit that was saved first must show up as "changed".
constexpr const char* kLoginList = "[config]\norder=A\n[A]\nprogram=a\n";

// The tests place entries in the scripted system, act through the form's menu items, then read the
// same entries back together with loginChanges, where requests appear as "add <path>" or "remove
// <path>". Answers to a question or a file dialog are queued in the host before the click that
// needs them.
class RunAtLogin : public EditorTest {
protected:
    // Puts the entry in place behind the form's back, so loginChanges stays empty and holds
    // nothing but what the form itself asked for. It appends, so a table test has to clear the
    // entries between its rows.
    void SetRunsAtLogin(const std::string& path) { system.loginEntries.push_back({path, "x"}); }
    // Keeps the order and the duplicates of the entries, so comparing the result with a
    // one-element vector also catches a second entry left behind.
    std::vector<std::string> ListsAtLogin() const {
        std::vector<std::string> lists;
        for (const system_settings::LoginEntry& entry : system.loginEntries)
            lists.push_back(entry.list);
        return lists;
    }
    // Reads the mark as it stands and does not make the form look at the entries again; a test can
    // therefore see a mark that is out of date.
    bool Checked() const { return form.RunAtLogin1.Checked(); }
};

TEST_F(RunAtLogin, TheItemIsACheckableItemOfTheFileMenuBeforeExit) {
    EXPECT_TRUE(form.RunAtLogin1.Checkable());
    EXPECT_EQ(form.RunAtLogin1.Caption(), "Run at &login");
    for (TMenuItem* other : {&form.New, &form.Open1, &form.Save1, &form.SaveAs, &form.Exit1}) {
        EXPECT_FALSE(other->Checkable()) << other->Name();
    }
}

TEST_F(RunAtLogin, TheMarkShowsWhetherTheSavedListRunsAtLogin) {
    const struct {
        const char* what;
        const char* entry;  // the list an entry runs, "" for the list itself; nullptr: no entry
        bool ignoreCase;    // paths compare as on Windows
        bool checked;
    } cases[] = {
        {"no entry at all", nullptr, false, false},
        {"an entry of the list", "", false, true},
        {"an entry of another list", "other.zrv", false, false},
        {"an entry in other letter case, compared exactly", "LIST.ZRV", false, false},
        {"an entry in other letter case, case ignored", "LIST.ZRV", true, true},
    };
    for (const auto& c : cases) {
        // The rows share one system. Without this, the list's own entry from the second row would
        // still tick the mark in the third, which expects none.
        system.loginEntries.clear();
        // The last two rows hold the same entry, LIST.ZRV, and differ in this flag alone: compared
        // exactly it is another list, with case ignored it is list.zrv.
        system.pathsIgnoreCase = c.ignoreCase;
        const std::string path = folder.File("list.zrv");
        // The null test has to come before *c.entry reads the first character. An empty string
        // then stands for the opened list's own path, and other text for a file in the test
        // folder.
        if (c.entry) SetRunsAtLogin(*c.entry ? folder.File(c.entry) : path);
        StartWith(kLoginList);
        EXPECT_EQ(Checked(), c.checked) << c.what;
    }
}

// Lists are one file however they are spelt (a link, "./", ".."): the mark compares the
// canonical paths, and Save as under another spelling of the same file moves nothing.
TEST_F(RunAtLogin, OtherSpellingsOfTheListAreTheList) {
    const std::string path = folder.File("list.zrv");
    const std::string linked = folder.File("linked.zrv");
    const std::string dotted = folder.File("sub") + "/../list.zrv";
    // The scripted system is told which spellings meet in one file, so the test itself creates no
    // link.
    system.canonicalPaths = {{linked, path}, {dotted, path}};
    for (const std::string& held : {linked, dotted}) {
        // Assigning replaces the entry of the round before, so the dotted spelling has to match by
        // itself.
        system.loginEntries = {{held, "x"}};
        StartWith(kLoginList);
        EXPECT_TRUE(Checked()) << "the entry holds " << held;
    }
    // Now the other way round: the entry holds the plain path and Save as picks the linked
    // spelling. Taken as a new name, that would bring up the question whether the entry should
    // follow.
    system.loginEntries = {{path, "x"}};
    host.saveAnswers = {linked};
    ASSERT_TRUE(form.SaveAs.UserClick());
    EXPECT_TRUE(Checked());
    EXPECT_TRUE(host.questions.empty());
    EXPECT_TRUE(system.loginChanges.empty());
}

TEST_F(RunAtLogin, TheMarkFollowsNewOpenSaveAsAndTheMenusOpening) {
    const std::string atLogin = folder.File("login.zrv");
    const std::string other = folder.File("other.zrv");
    WriteBytes(atLogin, kLoginList);
    WriteBytes(other, kLoginList);
    SetRunsAtLogin(atLogin);

    Start();
    EXPECT_FALSE(Checked()) << "a list without a file";
    host.openAnswers = {atLogin};
    ASSERT_TRUE(form.Open1.UserClick());
    EXPECT_TRUE(Checked()) << "opened a list that runs at login";
    ASSERT_TRUE(form.New.UserClick());
    EXPECT_FALSE(Checked()) << "New";
    // One answer for each of the two clicks below. Opening atLogin first ticks the mark, so the
    // second click has a mark to take away; straight after New it was already off.
    host.openAnswers = {atLogin, other};
    ASSERT_TRUE(form.Open1.UserClick());
    ASSERT_TRUE(form.Open1.UserClick());
    EXPECT_FALSE(Checked()) << "opened a list that does not run at login";
    host.saveAnswers = {atLogin};
    ASSERT_TRUE(form.SaveAs.UserClick());
    EXPECT_TRUE(Checked()) << "saved as the list that runs at login";

    // Someone else changes the entries: the menu shows what the system holds once it opens.
    system.loginEntries.clear();
    // The entry is gone but the mark is still ticked, which shows that the form does not notice an
    // outside change until the menu opens.
    EXPECT_TRUE(Checked());
    ASSERT_TRUE(form.File1.UserClick());
    EXPECT_FALSE(Checked()) << "File menu opened";
    SetRunsAtLogin(atLogin);
    ASSERT_TRUE(form.File1.UserClick());
    EXPECT_TRUE(Checked()) << "File menu opened again";
    // Following the entries is reading only: none of the steps above may add or remove one.
    EXPECT_TRUE(system.loginChanges.empty());
    EXPECT_TRUE(host.questions.empty());
}

TEST_F(RunAtLogin, AClickOnASavedListAddsItAndAClickOnTheMarkRemovesIt) {
    const std::string path = StartWith(kLoginList);
    ASSERT_TRUE(form.RunAtLogin1.UserClick());
    EXPECT_TRUE(Checked());
    EXPECT_EQ(ListsAtLogin(), std::vector<std::string>{path});
    ASSERT_TRUE(form.RunAtLogin1.UserClick());
    EXPECT_FALSE(Checked());
    EXPECT_TRUE(ListsAtLogin().empty());
    // The full record, in order: the second click removes the entry and does not add it again, and
    // neither click sends more than one request.
    EXPECT_EQ(system.loginChanges, (std::vector<std::string>{"add " + path, "remove " + path}));
    EXPECT_TRUE(host.questions.empty());
    EXPECT_TRUE(host.messages.empty());
}

// Removing the entry needs nothing of the file, so changes are not asked about; they stay.
TEST_F(RunAtLogin, RemovingAsksNothingAboutChanges) {
    const std::string path = folder.File("list.zrv");
    SetRunsAtLogin(path);
    StartWith(kLoginList);
    // Leaves an unsaved change before the click. Modified still being true at the end shows that
    // removing the entry neither saved the change nor dropped it.
    form.EFileName.UserEdit("changed");
    ASSERT_TRUE(form.RunAtLogin1.UserClick());
    EXPECT_FALSE(Checked());
    EXPECT_EQ(system.loginChanges, std::vector<std::string>{"remove " + path});
    EXPECT_TRUE(host.questions.empty());
    EXPECT_TRUE(form.Modified);
}

// The entry runs the file on disk, so a list without a file or with changes is saved first, by
// the question that New, Open and closing ask, and only a saved list is added.
TEST_F(RunAtLogin, AListNotSavedAsShownIsSavedFirstOrNotAdded) {
    const struct {
        const char* what;
        bool hasFile;
        bool changed;
        // Three states: true and false are queued as the reply, while none means the question must
        // not come up at all.
        std::optional<bool> answer;                   // to "Save file first?"; none: not asked
        std::optional<std::string> saveDialogAnswer;  // nullopt: Cancel, or not run
        bool saveDialogRuns;
        bool added;
    } cases[] = {
        {"a saved list", true, false, std::nullopt, std::nullopt, false, true},
        {"changes saved", true, true, true, std::nullopt, false, true},
        {"changes not saved", true, true, false, std::nullopt, false, false},
        {"a new list saved", false, true, true, "new.zrv", true, true},
        {"a new list not saved", false, true, false, std::nullopt, false, false},
        {"a new list, save dialog cancelled", false, true, true, std::nullopt, true, false},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.what);
        // Each row gets its own host, system and form, so no answer, entry or change carries over.
        // The form is built on the other two, so they are declared first and outlive it.
        ScriptedHost caseHost;
        ScriptedSystem caseSystem;
        TFormZorviEdit caseForm(caseHost, caseSystem);
        caseHost.form = &caseForm;
        const std::string listPath = folder.File("list.zrv");
        // Written anew for each row, because the "changes saved" row leaves program=changed in
        // this file.
        WriteBytes(listPath, kLoginList);
        caseForm.InitializeEditor(c.hasFile ? listPath : std::string(), {});
        caseForm.FormShow();
        // A list without a file starts without section A, so the section is named here for the
        // KeyIn check below to find it.
        if (!c.hasFile) caseForm.ESectionName.UserEdit("A");
        if (c.changed) caseForm.EFileName.UserEdit("changed");
        if (c.answer) caseHost.confirmAnswers = {*c.answer};
        if (c.saveDialogRuns) {
            // An empty optional is still a queued answer: it plays Cancel in a dialog that does
            // run, unlike rows where no save dialog is expected.
            caseHost.saveAnswers = {c.saveDialogAnswer ? folder.File(*c.saveDialogAnswer)
                                                       : std::optional<std::string>()};
        }

        ASSERT_TRUE(caseForm.RunAtLogin1.UserClick());
        EXPECT_EQ(caseHost.questions,
                  c.answer ? std::vector<std::string>{kMsgSaveFirst} : std::vector<std::string>{});
        EXPECT_EQ(caseHost.saveRuns.size(), c.saveDialogRuns ? 1u : 0u);
        EXPECT_TRUE(caseHost.messages.empty());
        // The path the entry should run: the opened file, or the one picked in the save dialog. It
        // is empty just for the two new lists that are never saved, and those expect no entry.
        const std::string saved = c.hasFile            ? listPath
                                  : c.saveDialogAnswer ? folder.File(*c.saveDialogAnswer)
                                                       : std::string();
        EXPECT_EQ(caseSystem.loginChanges,
                  c.added ? std::vector<std::string>{"add " + saved} : std::vector<std::string>{});
        EXPECT_EQ(caseForm.RunAtLogin1.Checked(), c.added);
        // In this table a list ends up added exactly when nothing is left unsaved; after "No" or a
        // cancelled dialog the changes are still there.
        EXPECT_EQ(caseForm.Modified, !c.added);
        // The first row is added without an edit, so its file still holds program=a and is left
        // out of this check.
        if (c.added && c.changed) {
            EXPECT_EQ(KeyIn(saved, "A", "program"), "changed");
        }
    }
}

TEST_F(RunAtLogin, AFailureIsToldAndTheMarkStaysAsItWas) {
    const struct {
        bool runsAtLogin;
        const char* message;
    } cases[] = {
        {false, "Could not set \"list.zrv\" to run at login: the folder is read-only"},
        {true, "Could not stop \"list.zrv\" from running at login: the folder is read-only"},
    };
    for (const auto& c : cases) {
        system.loginEntries.clear();
        const std::string path = folder.File("list.zrv");
        if (c.runsAtLogin) SetRunsAtLogin(path);
        // Makes both adding and removing fail. The entry of the second row is pushed in directly,
        // so the failure does not get in its way.
        system.loginFailure = "the folder is read-only";
        StartWith(kLoginList);
        ASSERT_TRUE(form.RunAtLogin1.UserClick());
        EXPECT_EQ(host.TakeMessages(), std::vector<std::string>{c.message});
        EXPECT_EQ(Checked(), c.runsAtLogin);
        // The entries must agree with the mark: a failed add leaves none, a failed remove leaves
        // the one that was there.
        EXPECT_EQ(ListsAtLogin().size(), c.runsAtLogin ? 1u : 0u);
    }
}

TEST_F(RunAtLogin, SaveAsOfAListAtLoginAsksWhetherTheEntryFollows) {
    const struct {
        bool follow;
        std::vector<std::string> atLogin;  // by file name
        bool checked;
    } cases[] = {
        {true, {"new.zrv"}, true},
        {false, {"list.zrv"}, false},
    };
    for (const auto& c : cases) {
        system.loginEntries.clear();
        system.loginChanges.clear();
        const std::string oldPath = folder.File("list.zrv");
        const std::string newPath = folder.File("new.zrv");
        SetRunsAtLogin(oldPath);
        StartWith(kLoginList);
        host.saveAnswers = {newPath};
        host.confirmAnswers = {c.follow};
        ASSERT_TRUE(form.SaveAs.UserClick());
        EXPECT_EQ(host.questions,
                  std::vector<std::string>{"The list runs at login as \"" + oldPath +
                                           "\". Should its login entry run \"" + newPath +
                                           "\" from now on?"});
        // The host is shared by both rows; without this the second row would find two questions
        // where it expects one.
        host.questions.clear();
        std::vector<std::string> expected;
        for (const std::string& name : c.atLogin) expected.push_back(folder.File(name));
        // With "Yes" the entry has moved, so new.zrv stands alone and not beside list.zrv. With
        // "No" list.zrv keeps its entry, and the mark goes off because the form now shows new.zrv.
        EXPECT_EQ(ListsAtLogin(), expected) << c.follow;
        EXPECT_EQ(Checked(), c.checked) << c.follow;
        EXPECT_EQ(KeyIn(newPath, "A", "program"), "a") << c.follow;
        EXPECT_TRUE(host.TakeMessages().empty());
    }
}

TEST_F(RunAtLogin, SaveAsAsksNothingWhenTheOldNameHadNoEntryOrTheNameStays) {
    const std::string path = folder.File("list.zrv");
    SetRunsAtLogin(folder.File("other.zrv"));
    StartWith(kLoginList);
    host.saveAnswers = {folder.File("new.zrv")};
    ASSERT_TRUE(form.SaveAs.UserClick());
    EXPECT_FALSE(Checked());

    // Saved again under its own name, in another letter case where the system ignores case.
    system.pathsIgnoreCase = true;
    // The form has new.zrv open by now, and this gives it an entry. NEW.zrv is the same file once
    // case is ignored, so there is nothing to move and nothing to ask.
    SetRunsAtLogin(folder.File("new.zrv"));
    host.saveAnswers = {folder.File("NEW.zrv")};
    ASSERT_TRUE(form.SaveAs.UserClick());
    EXPECT_TRUE(Checked());
    EXPECT_TRUE(host.questions.empty());
    EXPECT_TRUE(system.loginChanges.empty());
}

TEST_F(RunAtLogin, AnEntryThatCannotFollowLeavesTheOldOneAndSaysWhy) {
    const std::string oldPath = folder.File("list.zrv");
    SetRunsAtLogin(oldPath);
    StartWith(kLoginList);
    system.loginFailure = "no launcher";
    host.saveAnswers = {folder.File("new.zrv")};
    host.confirmAnswers = {true};
    ASSERT_TRUE(form.SaveAs.UserClick());
    EXPECT_EQ(host.TakeMessages(),
              std::vector<std::string>{"Could not set \"new.zrv\" to run at login: no launcher"});
    // The failed attempt is recorded, but no "remove" of the old path is: the old entry may go
    // only after the new one is in place, or a failure would leave the list with no entry at all.
    EXPECT_EQ(system.loginChanges, std::vector<std::string>{"add " + folder.File("new.zrv")});
    EXPECT_EQ(ListsAtLogin(), std::vector<std::string>{oldPath});
    // The Save as itself went through, so the mark speaks for new.zrv, which has no entry,
    // although list.zrv still runs at login.
    EXPECT_FALSE(Checked());
}

// A Save as that could not write the new file leaves the list with its old file: the next Save
// writes there, the mark shows the old file's entry, and no entry is made for the file that was
// never written.
TEST_F(RunAtLogin, AFailedSaveAsKeepsTheOldFileAndItsEntry) {
    const std::string oldPath = folder.File("login.zrv");
    // The folder does not exist, so writing the file fails after the dialog has already given its
    // answer.
    const std::string failedPath = folder.File("missing-folder") + system.PathSeparator() + "x.zrv";
    SetRunsAtLogin(oldPath);
    StartWith(kLoginList, "login.zrv");
    TypeName("B");
    host.saveAnswers = {failedPath};
    // Fails only if the click went through and the changes also count as saved; the click's own
    // result is left open.
    EXPECT_FALSE(form.SaveAs.UserClick() && !form.Modified);
    ASSERT_EQ(host.TakeMessages().size(), 1u) << "the failure is told";
    EXPECT_TRUE(host.questions.empty()) << "asked to move the entry to a file that is not there";
    EXPECT_EQ(form.CurrentFileName, oldPath);
    EXPECT_EQ(form.FormCaption.Caption(), "login.zrv - ZorviEditor");
    EXPECT_TRUE(Checked());
    EXPECT_TRUE(form.Modified);

    ASSERT_TRUE(form.Save1.UserClick());
    EXPECT_TRUE(host.TakeMessages().empty());
    // The name typed before the failed Save as reaches the old file here: order=A has become
    // order=B.
    EXPECT_EQ(KeyIn(oldPath, "config", "order"), "B");
    EXPECT_FALSE(std::filesystem::exists(failedPath));

    // The mark is ticked, so choosing it takes the list off the login: no second entry.
    ASSERT_TRUE(form.RunAtLogin1.UserClick());
    // The only request of the whole test, so the failed Save as and the Save after it left the
    // login entries alone.
    EXPECT_EQ(system.loginChanges, std::vector<std::string>{"remove " + oldPath});
    EXPECT_TRUE(ListsAtLogin().empty());
}

}  // namespace
}  // namespace zorvi::editor::test::test_login
