// The records that runs keep (--keep-record, every run at login): in the list's folder of the
// user's runs folder, ten a list however many runs there were, and a run that cannot keep its
// record says so once and goes on.
#include "launcher/kept_record.h"

#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include <algorithm>
#include <string>
#include <vector>

#include "launcher/command_dispatch.h"
#include "recording_platform.h"
#include "timeline/kept_records.h"

namespace zorvi::launcher::test_kept_record {
namespace {

using recording::EventLog;
using recording::RecordingPlatform;

// One entry with no pauses or conditions, so a run of it comes down to a single start of /bin/a.
const recording::ListContents kList = {{"config", {{"order", "A"}}},
                                       {"A", {{"program", "/bin/a"}}}};

// The platform and the log belong to the caller, so several runs can add to the same folders and
// events. The path is ignored when the list is opened: whichever name the arguments give, the run
// gets a new RecordingList over kList.
int RunWith(RecordingPlatform& platform, EventLog& log, const std::vector<std::string>& arguments) {
    return RunCommand(ParsePosixArguments(arguments), CommandLineStyle::Posix, platform.System(),
                      [&](const std::string&) {
                          return std::make_unique<recording::RecordingList>(kList, log);
                      })
        .exitCode;
}

TEST(KeptRecord, EachListKeepsItsLastTenRunsInAFolderOfItsOwn) {
    EventLog log;
    RecordingPlatform platform(log);
    platform.separator = '/';
    const std::string runs = *platform.runsFolder;
    // The folder is named from the list's whole path, while the runs below are given the bare
    // l.zrv. The two meet only if the run first joins the name to the platform's current folder.
    const std::string folder = runs + "/" + timeline::ListRecordsFolderName("/work/l.zrv", false);
    // Runs of another list, which this list's runs leave alone.
    platform.folders[runs + "/other-1"] = {{"2026-01-01T00-00-00.000Z.jsonl", false, 100},
                                           {"notes.txt", false, 100}};
    // The old runs of this list, and a file of the user's among them.
    std::vector<platform::FolderItem>& old = platform.folders[folder];
    // The days are padded to two digits so that the names sort by date: without the zero, day 9
    // would come after day 10.
    for (int day = 1; day <= 25; ++day) {
        old.push_back({"2026-01-" + std::string(day < 10 ? "0" : "") + std::to_string(day) +
                           "T00-00-00.000Z.jsonl",
                       false, 100});
    }
    old.push_back({"mine.txt", false, 100});

    // 25 old records and 5 new ones make 30, of which 10 stay: the 5 new and the old days 21 to
    // 25. With mine.txt, which is no record and does not count, the folder ends with 11 files.
    for (int run = 0; run < 5; ++run) {
        EXPECT_EQ(RunWith(platform, log, {"--keep-record", "l.zrv"}), 0);
    }
    std::vector<std::string> kept;
    for (const platform::FolderItem& item : platform.folders[folder]) kept.push_back(item.name);
    // Digits sort before letters, so the oldest record comes first and mine.txt last.
    std::sort(kept.begin(), kept.end());
    ASSERT_EQ(kept.size(), 11u);
    EXPECT_EQ(kept.front(), "2026-01-21T00-00-00.000Z.jsonl");  // the newest five of the old
    EXPECT_EQ(kept.back(), "mine.txt");
    EXPECT_EQ(platform.folders[runs + "/other-1"].size(), 2u);
    // Each run wrote a record of its own.
    EXPECT_EQ(std::count_if(log.begin(), log.end(),
                            [&](const std::string& e) {
                                // The folder and its slash are part of the prefix, so a record
                                // opened in another list's folder would not be counted.
                                return e.rfind("open record " + folder + "/", 0) == 0;
                            }),
              5);
}

TEST(KeptRecord, ARecordThatCannotBeKeptIsToldOnceAndTheRunGoesOn) {
    struct Case {
        const char* name;
        bool noRunsFolder;
        const char* told;
    };
    const Case cases[] = {
        {"no home", true,
         "problem this run's record cannot be kept (no home folder is known); the run goes on "
         "without it"},
        {"a folder that cannot be made", false,
         "problem this run's record cannot be kept (mkdir /home/u/.local/state: Permission "
         "denied); the run goes on without it"},
    };
    for (const Case& c : cases) {
        EventLog log;
        RecordingPlatform platform(log);
        platform.separator = '/';
        // The two cases fail at different points: with no runs folder there is no path to make,
        // while in the other case the path is known and making it fails. The key must be the very
        // folder the run asks for, so it is built from the same list path.
        if (c.noRunsFolder) {
            platform.runsFolder.reset();
        } else {
            platform.unmakeableFolders[*platform.runsFolder + "/" +
                                       timeline::ListRecordsFolderName("/l.zrv", false)] =
                "mkdir /home/u/.local/state: Permission denied";
        }
        EXPECT_EQ(RunWith(platform, log, {"--keep-record", "/l.zrv"}), 0) << c.name;
        EXPECT_EQ(std::count(log.begin(), log.end(), c.told), 1) << c.name;
        // The list's program still has to start, or the promise that the run goes on would be
        // empty.
        EXPECT_TRUE(std::any_of(log.begin(), log.end(), [](const std::string& e) {
            return e.rfind("start /bin/a", 0) == 0;
        })) << c.name;
        EXPECT_TRUE(platform.recordLines.empty()) << c.name;
    }
}

TEST(KeptRecord, TheKeptRecordIsTheRunsWholeRecord) {
    EventLog log;
    RecordingPlatform platform(log);
    platform.separator = '/';
    EXPECT_EQ(RunWith(platform, log, {"--keep-record", "/l.zrv"}), 0);
    // Taking front() or back() of an empty vector is undefined, so the size is asserted first.
    // Three lines also mean that something stands between the opening and the closing event.
    ASSERT_GE(platform.recordLines.size(), 3u);
    EXPECT_THAT(platform.recordLines.front(), testing::HasSubstr("\"event\":\"record\""));
    EXPECT_THAT(platform.recordLines.back(), testing::HasSubstr("\"event\":\"ended\""));
}

}  // namespace
}  // namespace zorvi::launcher::test_kept_record
