// The Test button: which test list it writes, what the list holds, and what it leaves alone.
#include <gtest/gtest.h>

#include <filesystem>
#include <string>
#include <vector>

#include "editor/test_list_name.h"
#include "editor_fixture.h"

namespace zorvi::editor::test::test_test_run {
namespace {

namespace fs = std::filesystem;

class TestRun : public EditorTest {
protected:
    std::string Sep() const { return std::string(1, system.PathSeparator()); }
    std::string TestList(int number) const {
        return folder.Path().string() + Sep() + "ZorviTemporary" + std::to_string(number) + ".zrv";
    }
    // Starts on a list with one section, Notes, shown.
    void StartOnNotes() {
        StartWith(
            "[config]\norder=Notes\n[Notes]\nprogram=notes\ndir=work\nparams=todo.txt\n"
            "priority=idle\nwindow=min\npause_before=500\nfreemem=64\n");
    }
    static std::string WithoutCarriageReturns(std::string text) {
        std::erase(text, '\r');
        return text;
    }
};

TEST(TestListPath, IsFolderSeparatorNameNumberAndExtensionWithTheFolderAsItStands) {
    const struct {
        const char* folder;
        char separator;
        std::uint64_t number;
        const char* path;
    } cases[] = {
        {"C:\\TEMP", '\\', 0, "C:\\TEMP\\ZorviTemporary0.zrv"},
        {"C:\\", '\\', 0, "C:\\\\ZorviTemporary0.zrv"},  // a folder ending in its separator
        {"C:", '\\', 2, "C:\\ZorviTemporary2.zrv"},
        {"/tmp", '/', 12, "/tmp/ZorviTemporary12.zrv"},
        {"/tmp/", '/', 0, "/tmp//ZorviTemporary0.zrv"},
        {"/a b/c", '/', 18446744073709551615u, "/a b/c/ZorviTemporary18446744073709551615.zrv"},
    };
    for (const auto& c : cases) {
        EXPECT_EQ(TestListPath(c.folder, c.separator, c.number), c.path) << c.folder;
    }
}

// What is in the folder before the test, and the number the test list gets.
TEST_F(TestRun, TakesTheFirstNumberWhoseNameNobodyHolds) {
    const struct {
        std::vector<int> files;
        std::vector<int> folders;
        int expected;
    } cases[] = {
        {{}, {}, 0},
        {{0}, {}, 1},
        {{0, 1}, {}, 2},
        {{1}, {}, 0},
        {{0, 2}, {}, 1},
        // A folder of that name cannot take the list: it is passed over, and left as it is.
        {{}, {0}, 1},
        {{1}, {0}, 2},
    };
    StartOnNotes();
    for (const auto& c : cases) {
        for (int n : c.files) WriteBytes(TestList(n), "someone else's");
        for (int n : c.folders) fs::create_directory(TestList(n));
        system.opened.clear();

        ASSERT_TRUE(Click(form.BTestSection));

        ASSERT_EQ(system.opened.size(), 1u);
        EXPECT_EQ(system.opened[0].path, TestList(c.expected));
        for (int n : c.files) EXPECT_EQ(ReadBytes(TestList(n)), "someone else's");
        for (int n : c.folders) EXPECT_TRUE(fs::is_directory(TestList(n)));
        for (const auto& entry : fs::directory_iterator(folder.Path().string())) {
            if (entry.path().filename().string().starts_with("ZorviTemporary"))
                fs::remove_all(entry);
        }
    }
}

TEST_F(TestRun, ALinkPlantedUnderTheFirstNameIsNeitherFollowedNorReplaced) {
    const std::string target = folder.File("target.txt");
    WriteBytes(target, "keep me");
    std::error_code error;
    fs::create_symlink(target, TestList(0), error);
    if (error) GTEST_SKIP() << "this system makes no symbolic links here: " << error.message();
    fs::create_symlink(folder.File("nowhere.txt"), TestList(1), error);
    StartOnNotes();

    ASSERT_TRUE(Click(form.BTestSection));

    ASSERT_EQ(system.opened.size(), 1u);
    EXPECT_EQ(system.opened[0].path, TestList(2));
    EXPECT_EQ(ReadBytes(target), "keep me");
    EXPECT_FALSE(fs::exists(folder.File("nowhere.txt")));
    EXPECT_TRUE(fs::is_symlink(TestList(0)));
}

TEST_F(TestRun, AFolderEndingInItsSeparatorIsUsedAsItStands) {
    system.temporaryDirectory = folder.Path().string() + Sep();
    StartOnNotes();
    ASSERT_TRUE(Click(form.BTestSection));
    ASSERT_EQ(system.opened.size(), 1u);
    EXPECT_EQ(system.opened[0].path,
              folder.Path().string() + Sep() + Sep() + "ZorviTemporary0.zrv");
    EXPECT_TRUE(fs::is_regular_file(TestList(0)));
}

TEST_F(TestRun, TheListHoldsTheShownSectionWithUnsavedEditsThenTempAndOrderAndNoVisibleKey) {
    StartOnNotes();
    form.CBInvisible.UserClick();  // belongs to the open list: the test still shows its window
    form.ECommandLine.UserEdit("C:\\todo.txt");
    form.UDPauseAfter.UserArrowUp();

    ASSERT_TRUE(Click(form.BTestSection));

    ASSERT_EQ(system.opened.size(), 1u);
    EXPECT_EQ(WithoutCarriageReturns(system.opened[0].text),
              "[Notes]\nprogram=notes\ndir=work\nparams=C:\\todo.txt\npriority=idle\nwindow=min\n"
              "pause_before=500\npause_after=100\ndisabled=0\nfreemem=64\n"
              "[config]\ntemp=1\norder=Notes\n");
}

TEST_F(TestRun, ADisabledSectionIsWrittenDisabled) {
    StartOnNotes();
    form.CBDisabled.UserClick();
    ASSERT_TRUE(Click(form.BTestSection));
    ASSERT_EQ(system.opened.size(), 1u);
    EXPECT_EQ(KeyIn(system.opened[0].path, "Notes", "disabled"), "1");
}

TEST_F(TestRun, ChangesNeitherTheOpenListNorItsModifiedState) {
    const std::string list = StartWith("[config]\norder=Mail\n[Mail]\nprogram=mail\n");
    const std::string before = ReadBytes(list);
    ASSERT_TRUE(Click(form.BTestSection));
    EXPECT_FALSE(form.Modified);
    EXPECT_FALSE(SaveEnabled());
    EXPECT_EQ(ReadBytes(list), before);

    form.EFileName.UserEdit("post");
    ASSERT_TRUE(Click(form.BTestSection));
    EXPECT_TRUE(form.Modified);
    EXPECT_EQ(ReadBytes(list), before);
}

// Renamed and not saved: the test runs the new name, the list's file keeps the old one until the
// save, and the save still removes the old section.
TEST_F(TestRun, ARenamedSectionIsTestedUnderItsNewNameAndTheNextSaveStillRemovesTheOldOne) {
    const std::string list = StartWith("[config]\norder=Mail\n[Mail]\nprogram=mail\n");
    TypeName("Post");

    ASSERT_TRUE(Click(form.BTestSection));

    ASSERT_EQ(system.opened.size(), 1u);
    const std::string testList = system.opened[0].path;
    EXPECT_EQ(SectionHeaders(testList), (std::vector<std::string>{"Post", "config"}));
    EXPECT_EQ(KeyIn(testList, "config", "order"), "Post");
    EXPECT_EQ(SectionHeaders(list), (std::vector<std::string>{"config", "Mail"}));

    ASSERT_TRUE(form.SaveDocument());
    EXPECT_EQ(SectionHeaders(list), (std::vector<std::string>{"config", "Post"}));
    EXPECT_EQ(KeyIn(list, "Post", "program"), "mail");
}

TEST_F(TestRun, ANameTheCheckRefusesWritesAndStartsNothing) {
    StartWith("[config]\norder=A,B\n[A]\nprogram=a\n[B]\nprogram=b\n");
    const struct {
        const char* name;
        const char* message;
    } cases[] = {
        {"", "Section name must be not empty"},
        {"b", "You have another section with same name"},
    };
    for (const auto& c : cases) {
        TypeName(c.name);
        ASSERT_TRUE(Click(form.BTestSection));
        EXPECT_EQ(host.TakeMessages(), std::vector<std::string>{c.message}) << c.name;
    }
    EXPECT_TRUE(system.opened.empty());
    EXPECT_FALSE(fs::exists(TestList(0)));
}

// With no section listed the panel shows no section of the list: there is nothing to test.
TEST_F(TestRun, WithNoSectionListedNothingIsWrittenOrStarted) {
    const struct {
        const char* list;
        bool deleteFirst;
    } cases[] = {
        {"[config]\norder=\n", false},
        {"[config]\norder=Only\n[Only]\nprogram=x\n", true},
    };
    for (const auto& c : cases) {
        StartWith(c.list);
        if (c.deleteFirst) {
            ASSERT_TRUE(Click(form.BDeleteSection));
        }
        ASSERT_EQ(form.LBSectionNames.Count(), 0);
        ASSERT_TRUE(Click(form.BTestSection));
        EXPECT_TRUE(system.opened.empty());
        EXPECT_TRUE(host.TakeMessages().empty());
        EXPECT_FALSE(fs::exists(TestList(0)));
    }
}

TEST_F(TestRun, AFolderThatCannotTakeTheListIsReportedAndNothingIsOpened) {
    system.temporaryDirectory = folder.File("missing");
    StartOnNotes();
    ASSERT_TRUE(Click(form.BTestSection));
    const std::vector<std::string> messages = host.TakeMessages();
    ASSERT_EQ(messages.size(), 1u);
    EXPECT_TRUE(messages[0].starts_with(
        "Could not write the test list \"ZorviTemporary0.zrv\": its folder does "
        "not exist.\n\nDetails: "))
        << messages[0];
    EXPECT_TRUE(system.opened.empty());
}

// When nothing takes the list, the user is told why and the list does not stay behind.
TEST_F(TestRun, AListThatNoLauncherTakesIsReportedAndRemoved) {
    using Outcome = platform::ListOpening::Outcome;
    const struct {
        platform::ListOpening opening;
        std::vector<std::string> says;
    } cases[] = {
        {{Outcome::NoProgramForLists, "", {}}, {"no program is set up to run .zrv files"}},
        {{Outcome::LauncherNotFound, "/opt/z/zorvi", {}},
         {"the launcher was not found at /opt/z/zorvi", "PATH"}},
        {{Outcome::Failed, "/opt/z/zorvi: Permission denied", {}},
         {"could not be started", "Permission denied"}},
    };
    StartOnNotes();
    for (const auto& c : cases) {
        system.opening = c.opening;
        system.opened.clear();
        ASSERT_TRUE(Click(form.BTestSection));
        ASSERT_EQ(system.opened.size(), 1u);
        const std::vector<std::string> messages = host.TakeMessages();
        ASSERT_EQ(messages.size(), 1u);
        EXPECT_TRUE(messages[0].starts_with("The list could not be opened: ")) << messages[0];
        for (const std::string& part : c.says)
            EXPECT_NE(messages[0].find(part), std::string::npos) << messages[0];
        EXPECT_FALSE(fs::exists(system.opened[0].path));
    }
    EXPECT_FALSE(form.Modified);
}

TEST_F(TestRun, EachTestGetsAFileOfItsOwnWhileEarlierOnesStillExist) {
    StartOnNotes();
    for (int i = 0; i < 3; ++i) ASSERT_TRUE(Click(form.BTestSection));
    ASSERT_EQ(system.opened.size(), 3u);
    for (int i = 0; i < 3; ++i)
        EXPECT_EQ(system.opened[static_cast<std::size_t>(i)].path, TestList(i));
}

// A launcher that the test answers for: running until told it has ended, with what it reported.
class ScriptedLauncher : public platform::LauncherWatch {
public:
    bool ended = false;
    platform::LauncherReport report;
    int looks = 0;
    bool Ended(platform::LauncherReport& told) override {
        ++looks;
        if (ended) told = report;
        return ended;
    }
};

// What the launcher reported for a test reaches the user once the launcher has ended: its own
// words when it said anything, its exit code when it failed without a word, nothing when all
// went well.
TEST_F(TestRun, TheLaunchersReportIsShownWhenItHasEnded) {
    const struct {
        const char* what;
        int exitCode;
        const char* errorOutput;
        std::vector<std::string> messages;
    } cases[] = {
        {"all went well", 0, "", {}},
        {"a program that is not there",
         2,
         "zorvi: /tmp/ZorviTemporary0.zrv, entry [Notes]: cannot start \"notes\": there is no "
         "program at that path (No such file or directory)\r\n",
         {"The launcher reported this for the test of \"Notes\" (exit code 2):\n\n"
          "zorvi: /tmp/ZorviTemporary0.zrv, entry [Notes]: cannot start \"notes\": there is no "
          "program at that path (No such file or directory)"}},
        {"a failure without a word",
         2,
         "",
         {"The test of \"Notes\" did not go well: the launcher ended with exit code 2 and gave "
          "no reason."}},
        {"ended by a signal",
         143,
         "\n",
         {"The test of \"Notes\" did not go well: the launcher "
          "ended with exit code 143 and gave no reason."}},
        {"a warning of a run that went on",
         0,
         "zorvi: the log cannot be opened\n",
         {"The launcher reported this for the test of \"Notes\" (exit code 0):\n\n"
          "zorvi: the log cannot be opened"}},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.what);
        ScriptedHost caseHost;
        TFormZorviEdit caseForm(caseHost, system);
        const std::string path = folder.File("notes.zrv");
        WriteBytes(path, "[config]\norder=Notes\n[Notes]\nprogram=notes\n");
        caseForm.InitializeEditor(path, {});
        auto launcher = std::make_shared<ScriptedLauncher>();
        system.opening.watch = launcher;
        ASSERT_TRUE(caseForm.BTestSection.UserClick());
        caseForm.ESectionName.UserEdit("Renamed");  // the report names the section as tested

        caseForm.WatchTestRuns();
        EXPECT_TRUE(caseHost.messages.empty()) << "told before the launcher ended";
        launcher->ended = true;
        launcher->report = {c.exitCode, c.errorOutput};
        caseForm.WatchTestRuns();
        EXPECT_EQ(caseHost.TakeMessages(), c.messages);
        const int looks = launcher->looks;
        caseForm.WatchTestRuns();
        EXPECT_EQ(launcher->looks, looks) << "an ended launcher is looked at again";
        EXPECT_TRUE(caseHost.messages.empty()) << "told twice";
    }
}

// Two tests at once: each report comes when its own launcher ends, and one on screen holds back
// the next until it is answered.
TEST_F(TestRun, EachTestIsReportedOnceWhenItsLauncherEnds) {
    StartOnNotes();
    auto first = std::make_shared<ScriptedLauncher>();
    auto second = std::make_shared<ScriptedLauncher>();
    system.opening.watch = first;
    ASSERT_TRUE(form.BTestSection.UserClick());
    system.opening.watch = second;
    ASSERT_TRUE(form.BTestSection.UserClick());

    second->ended = true;
    second->report = {2, "second\n"};
    first->ended = true;
    first->report = {2, "first\n"};
    // The message box of the first report runs the events, and with them the watch again.
    int nested = 0;
    host.onMessage = [&] {
        ++nested;
        form.WatchTestRuns();
    };
    form.WatchTestRuns();
    EXPECT_EQ(nested, 2);
    const std::vector<std::string> messages = host.TakeMessages();
    ASSERT_EQ(messages.size(), 2u);
    EXPECT_NE(messages[0].find("first"), std::string::npos);
    EXPECT_NE(messages[1].find("second"), std::string::npos);
}

// Without a way to watch the launcher (the system gives none), Test says nothing more than before.
TEST_F(TestRun, ALauncherThatCannotBeWatchedIsNotWaitedFor) {
    StartOnNotes();
    system.opening.watch = nullptr;
    ASSERT_TRUE(form.BTestSection.UserClick());
    form.WatchTestRuns();
    EXPECT_TRUE(host.messages.empty());
}

}  // namespace
}  // namespace zorvi::editor::test::test_test_run
