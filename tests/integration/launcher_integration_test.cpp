// The real launcher on real lists, starting a probe program that records how it was started.
// The same cases run natively and, built for Windows, against Zorvi.exe under Wine.

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "launcher_fixture.h"
#include "support/temp_folder.h"
#include "platform/command_line.h"

namespace zorvi::integration::test_launcher_integration {
namespace {

TEST_F(LauncherIntegration, StartsEntriesInOrderWithTheirParameters) {
    // The quoting rules in four rows: blanks and tabs part arguments, double quotes keep two three
    // together, a backslash before a quote makes it part of the text, and empty params give no
    // argument at all.
    const struct {
        const char* params;
        Params args;
    } cases[] = {
        {"one \"two three\" four", {"one", "two three", "four"}},
        {"", {}},
        {"\"say \\\"hi\\\"\" plain", {"say \"hi\"", "plain"}},
        {"a  b\tc", {"a", "b", "c"}},
    };
    std::string text = "[config]\norder=E0,E1,E2,E3\n";
    for (std::size_t i = 0; i < std::size(cases); ++i) {
        // Spacing puts a pause after each start so that the probes' start times differ and
        // records[i] belongs to cases[i]. The names must match the fixed order line above, E0 to
        // E3.
        text += ProbeSection("E" + std::to_string(i), cases[i].params, Spacing());
    }
    const LauncherRun run = Launch(WriteList("order.zrv", text).string());
    EXPECT_EQ(run.exitCode, 0);

    const std::vector<ProbeRecord> records = Records();
    // ASSERT rather than EXPECT, as the loop indexes the records by case and would run past the
    // end of a shorter list.
    ASSERT_EQ(records.size(), std::size(cases));
    for (std::size_t i = 0; i < std::size(cases); ++i) {
        EXPECT_EQ(records[i].Params(), cases[i].args) << "entry " << i;
        EXPECT_EQ(records[i].mark, kMark) << "the environment reaches the program";
        if (!records[i].commandLine.empty()) {  // Windows: the command line exactly
            EXPECT_EQ(records[i].commandLine, platform::BuildCommandLine(probe_, cases[i].params));
        }
    }
}

TEST_F(LauncherIntegration, WorkingDirectoryIsDirOrTheLaunchersOwn) {
    const std::string text = "[config]\norder=InWork,InOwn\nvisible=0\n" +
                             ProbeSection("InWork", "work", "dir=" + Work().string() + "\n") +
                             ProbeSection("InOwn", "own");
    EXPECT_EQ(Launch(WriteList("dirs.zrv", text).string()).exitCode, 0);
    const std::vector<ProbeRecord> records = Records();
    ASSERT_EQ(records.size(), 2u);
    // No pause lies between the two starts, so their records may come in either order; the params
    // tell which is which. InOwn has no dir and is expected in Lists(), the folder that Launch
    // gives the launcher.
    for (const ProbeRecord& record : records) {
        const fs::path expected = record.Params() == Params{"work"} ? Work() : Lists();
        // Compares the folders themselves, not their spelling, so a link in the temporary path
        // does not matter.
        EXPECT_TRUE(fs::equivalent(record.directory, expected))
            << record.directory << " is not " << expected;
    }
}

TEST_F(LauncherIntegration, SkipsDisabledEmptyAndMissingEntriesAndRunsRepeatedOnesAgain) {
    // Off is disabled, two commas in a row name nothing, NoProgram has an empty program, Missing
    // has no section, and the last comma leaves another empty name. They are passed over without
    // counting as failures, hence the 0. Run stands twice and starts twice, and disabled=2 does
    // not disable.
    const std::string text = "[config]\norder=Off,,NoProgram,Missing,Run,Run,On2,\nvisible=0\n" +
                             ProbeSection("Off", "off", "disabled=1\n") +
                             "[NoProgram]\nprogram=\nparams=none\n" +
                             ProbeSection("Run", "run", Spacing()) +
                             ProbeSection("On2", "on2", "disabled=2\n" + Spacing());
    EXPECT_EQ(Launch(WriteList("skips.zrv", text).string()).exitCode, 0);
    EXPECT_EQ(ParamsOf(Records()), (std::vector<Params>{{"run"}, {"run"}, {"on2"}}));
}

TEST_F(LauncherIntegration, TemporaryListIsDeletedOnlyWhenTempIsOne) {
    const struct {
        const char* name;
        const char* config;
        bool withEntry;
        bool deleted;
    } cases[] = {
        {"entries-temp1.zrv", "order=T\ntemp=1\nvisible=0\n", true, true},
        {"entries-temp0.zrv", "order=T\ntemp=0\nvisible=0\n", true, false},
        {"empty-temp1.zrv", "temp=1\n", false, true},
        {"empty-temp2.zrv", "order=\ntemp=2\n", false, false},
    };
    for (const auto& c : cases) {
        // Each list has a section T, but it runs only where order names it; the lists without it
        // start nothing and must still end with 0 and obey temp. The file name as params shows
        // which lists ran.
        const fs::path list =
            WriteList(c.name, std::string("[config]\n") + c.config + ProbeSection("T", c.name));
        EXPECT_EQ(Launch(list.string()).exitCode, 0) << c.name;
        EXPECT_EQ(fs::exists(list), !c.deleted) << c.name;
    }
    const std::vector<ProbeRecord> records = Records();
    EXPECT_EQ(ParamsOf(records),
              (std::vector<Params>{{"entries-temp1.zrv"}, {"entries-temp0.zrv"}}));
}

TEST_F(LauncherIntegration, AListThatCannotBeReadIsReportedAndEndsWithTwo) {
    const fs::path real =
        WriteList("real.zrv", "[config]\norder=R\nvisible=0\n" + ProbeSection("R", "quoted"));
    const fs::path folder = Lists() / "folder.zrv";
    fs::create_directories(folder);
    const struct {
        std::string argument;
        std::string reported;
    } cases[] = {
        {(Lists() / "absent.zrv").string(),
         (Lists() / "absent.zrv").string() + ": cannot be read: there is no such file"},
        {"absent.zrv",
         (Lists() / "absent.zrv").string() + ": cannot be read: there is no such file"},
        {folder.string(), folder.string() + ": cannot be read: it is a folder, not a launch list"},
        {"", "no launch list was given"},
    };
    for (const auto& c : cases) {
        // The launcher works in Lists(), so absent.zrv alone must be reported under the same full
        // path as in the first case; with the empty argument no list is named at all.
        const LauncherRun run = Launch(c.argument);
        EXPECT_EQ(run.exitCode, 2) << c.argument;
        EXPECT_NE(run.errors.find(c.reported), std::string::npos)
            << c.argument << " gave: " << run.errors;
    }
    EXPECT_TRUE(Records().empty());
}

// Each list holds one entry that cannot start and one that can: the failure is reported with the
// list, the entry and the reason, and the next entry still runs.
TEST_F(LauncherIntegration, AnEntryThatCannotStartIsReportedAndTheNextOneRuns) {
    // A plain text file fails for a different reason on each system: Linux refuses a file without
    // the execute permission, Windows one that is not a program.
    const fs::path text = Work() / "notes.txt";
    test::WriteBytes(text.string(), "no program\n");
    const std::string missingFolder = (root_ / "no-such-folder").string();
    const struct {
        std::string program;
        std::string moreKeys;
        std::string reason;
    } cases[] = {
        {(root_ / "no-such-program").string(), "", "there is no program at that path"},
        {"zorvi-no-such-program", "",
         "there is no such program in the launcher's working folder (programs are not looked for "
         "along PATH: give the full path)"},
        {probe_, "dir=" + missingFolder + "\n", "its folder " + missingFolder + " does not exist"},
#ifdef _WIN32
        {text.string(), "", "the file is not a program this system can run"},
#else
        {text.string(), "", "the file may not be run"},
#endif
    };
    for (std::size_t i = 0; i < std::size(cases); ++i) {
        const auto& c = cases[i];
        // moreKeys has to close with a line end when it is not empty, since it still belongs to
        // [Bad] and the text after it opens [Good].
        const std::string list =
            "[config]\norder=Bad,Good\nvisible=0\n[Bad]\nprogram=" + c.program + "\n" + c.moreKeys +
            ProbeSection("Good", "good" + std::to_string(i));
        const fs::path path = WriteList("bad" + std::to_string(i) + ".zrv", list);
        const LauncherRun run = Launch(path.string());
        EXPECT_EQ(run.exitCode, 2) << c.reason;
        const std::string reported =
            path.string() + ", entry [Bad]: cannot start \"" + c.program + "\": " + c.reason;
        EXPECT_NE(run.errors.find(reported), std::string::npos)
            << "expected: " << reported << "\ngot: " << run.errors;
    }
    // The number in the params ties each good entry to its list, so a list whose failure stopped
    // the run would leave a gap here.
    EXPECT_EQ(ParamsOf(Records()),
              (std::vector<Params>{{"good0"}, {"good1"}, {"good2"}, {"good3"}}));
}

TEST_F(LauncherIntegration, AListThatRunsWholeSaysNothingAndEndsWithZero) {
    const LauncherRun run = Launch(
        WriteList("fine.zrv", "[config]\norder=A\nvisible=0\n" + ProbeSection("A", "a")).string());
    EXPECT_EQ(run.exitCode, 0);
    EXPECT_EQ(run.errors, "");
    EXPECT_EQ(run.output, "");
    EXPECT_EQ(ParamsOf(Records()), std::vector<Params>{{"a"}});
}

TEST_F(LauncherIntegration, BareFileNameIsReadFromTheCurrentDirectory) {
    WriteList("bare.zrv", "[config]\norder=B\nvisible=0\n" + ProbeSection("B", "bare"));
    EXPECT_EQ(Launch("bare.zrv").exitCode, 0);
    EXPECT_EQ(ParamsOf(Records()), std::vector<Params>{{"bare"}});
}

TEST_F(LauncherIntegration, ListPathWithBlanksIsOneList) {
    const fs::path list =
        WriteList("my list.zrv", "[config]\norder=B\nvisible=0\n" + ProbeSection("B", "blanks"));
    EXPECT_EQ(Launch(list.string()).exitCode, 0);
    // On Windows the bare name goes onto the command line without quotes, so my and list.zrv must
    // be taken as one name there too.
    EXPECT_EQ(Launch("my list.zrv").exitCode, 0);
    EXPECT_EQ(ParamsOf(Records()), (std::vector<Params>{{"blanks"}, {"blanks"}}));
}

TEST_F(LauncherIntegration, RemovedCurrentDirectoryEndsWithOne) {
    // Goes past Launch, which would set a folder for the launcher, so finished is checked here
    // instead.
    const std::optional<LauncherRun> run =
        RunLauncherInRemovedDirectory(launcher_, "gone.zrv", kTimeoutMs);
    if (!run) GTEST_SKIP() << "a process's working directory cannot be removed on this system";
    EXPECT_TRUE(run->finished);
    EXPECT_EQ(run->exitCode, 1);
}

TEST_F(LauncherIntegration, PausesAreWaitedBeforeAndAfterEachStart) {
    const std::string text =
        "[config]\norder=First,Gone,Second\n" +
        ProbeSection("First", "first", "pause_before=300\npause_after=400\n") +
        "[Gone]\nprogram=" + (root_ / "no-such-program").string() +
        "\npause_before=100\npause_after=200\n" +
        ProbeSection("Second", "second", "pause_before=200\npause_after=300\n");
    const std::int64_t before = NowMs();
    // Gone cannot start: the run says so at its end, and its pauses are waited all the same.
    EXPECT_EQ(Launch(WriteList("pauses.zrv", text).string()).exitCode, 2);
    const std::int64_t after = NowMs();
    const std::vector<ProbeRecord> records = Records();
    ASSERT_EQ(ParamsOf(records), (std::vector<Params>{{"first"}, {"second"}}));
    // Clocks of different processes may differ by their tick; allow a few milliseconds.
    constexpr int slack = 20;
    // Only lower bounds, as a busy machine can make the run longer. The first start waits its 300;
    // the second comes after 300 + 400 for First, 100 + 200 for Gone and its own 200, so 1200; the
    // last 300 make 1500 for the run. With the slack taken off, the limits are 280, 1180 and 1480.
    EXPECT_GE(records[0].startMs - before, 300 - slack);
    EXPECT_GE(records[1].startMs - before, 300 + 400 + 100 + 200 + 200 - slack);
    EXPECT_GE(after - before, 1500 - slack);
}

TEST_F(LauncherIntegration, ProgramPathWithBlanksGetsItsOwnArguments) {
    const fs::path folder = root_ / "with blank";
    fs::create_directories(folder);
    // The probe's extension is kept, .exe on Windows; where it has none, nothing is added.
    const fs::path copy = folder / ("zorvi probe" + fs::path(probe_).extension().string());
    fs::copy_file(probe_, copy);
    const std::string text =
        "[config]\norder=P\nvisible=0\n[P]\nprogram=" + copy.string() + "\nparams=a \"b c\"\n";
    EXPECT_EQ(Launch(WriteList("blank.zrv", text).string()).exitCode, 0);
    const std::vector<ProbeRecord> records = Records();
    ASSERT_EQ(records.size(), 1u);
    // args begins with the program's own path, so a path cut at its blanks would give a wrong
    // first element and extra ones after it.
    EXPECT_EQ(records[0].args, (Params{copy.string(), "a", "b c"}));
}

// Names a list may hold that the status window cannot show as they are: 300 KB, more than one X
// request may carry, and control characters. The window shows what it can; every entry runs.
TEST_F(LauncherIntegration, NamesTheWindowCannotShowLeaveTheRunGoing) {
    const std::string huge(300 * 1024, 'N');
    // Escape sequences that would set a terminal's title and clear its screen. There is no comma
    // in either name, so order still splits into three; this one also holds a ], and its entry
    // must be found all the same.
    const std::string controls = "A\x1b]0;title\x07\x1b[2J";
    // Unlike most lists here this one has no visible=0, because the names have to reach the status
    // window.
    const std::string text = "[config]\norder=" + huge + "," + controls + ",After\n" +
                             ProbeSection(huge, "huge", Spacing()) +
                             ProbeSection(controls, "controls", Spacing()) +
                             ProbeSection("After", "after");
    EXPECT_EQ(Launch(WriteList("names.zrv", text).string()).exitCode, 0);
    EXPECT_EQ(ParamsOf(Records()), (std::vector<Params>{{"huge"}, {"controls"}, {"after"}}));
}

TEST_F(LauncherIntegration, PriorityWordsGiveTheirScheduling) {
    // Idle with a capital and the empty word are there to show that they count as norm, which is
    // what ExpectedPriority gives for words it does not list.
    const char* words[] = {"idle", "norm", "high", "real", "Idle", ""};
    // Whether there is a value depends on the system and not on the word, so one question is
    // enough, and the * in the last loop has something to read.
    if (!ExpectedPriority("idle")) GTEST_SKIP() << "this system does not apply priority classes";
    std::string text = "[config]\norder=";
    std::string sections;
    for (std::size_t i = 0; i < std::size(words); ++i) {
        const std::string name = "P" + std::to_string(i);
        text += (i > 0 ? "," : "") + name;
        // The params are the index of the word, so a record can be traced to its word whatever
        // order the records come in, and no pause is needed.
        sections +=
            ProbeSection(name, std::to_string(i), "priority=" + std::string(words[i]) + "\n");
    }
    text += "\nvisible=0\n" + sections;
    EXPECT_EQ(Launch(WriteList("priority.zrv", text).string()).exitCode, 0);
    const std::vector<ProbeRecord> records = Records();
    ASSERT_EQ(records.size(), std::size(words));
    for (const ProbeRecord& record : records) {
        // The program comes first in args, so the index stands at 1; at and stoi throw on a record
        // without it, which fails the test.
        const std::string word = words[std::stoi(record.args.at(1))];
        EXPECT_EQ(record.priority, *ExpectedPriority(word)) << "priority=" << word;
    }
}

}  // namespace
}  // namespace zorvi::integration::test_launcher_integration
