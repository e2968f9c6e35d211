// File > Last runs: the runs of the open list that were kept in the user's runs folder, newest
// first, with when, how long and how many problems; the chosen run's picture saved as SVG.
#include <gtest/gtest.h>

#include <filesystem>
#include <string>
#include <vector>

#include "editor_fixture.h"
#include "timeline/kept_records.h"

namespace zorvi::editor::test::test_last_runs {
namespace {

namespace fs = std::filesystem;

const std::string kList =
    "[config]\norder=Mail,Gone\n[Mail]\nprogram=/bin/mail\n[Gone]\nprogram=/bin/gone\n";

// A run at 07:00:00 UTC that started Mail, could not start Gone and ended after 2.5 s.
const std::string kWholeRun =
    R"({"t":0.000,"event":"record","version":1,"utc":"2026-12-18T07:00:00.000Z"}
{"t":0.000,"event":"list_opened","path":"LIST","order":"Mail,Gone","status_shown":true}
{"t":0.000,"event":"pause_before","entry":"Mail","ms":0}
{"t":0.000,"event":"pause_ended","entry":"Mail"}
{"t":0.100,"event":"started","entry":"Mail","program":"/bin/mail","pid":11}
{"t":0.100,"event":"pause_after","entry":"Mail","ms":2000}
{"t":2.100,"event":"pause_ended","entry":"Mail"}
{"t":2.100,"event":"pause_before","entry":"Gone","ms":0}
{"t":2.100,"event":"pause_ended","entry":"Gone"}
{"t":2.500,"event":"start_failed","entry":"Gone","program":"/bin/gone","reason":"there is no program at that path"}
{"t":2.500,"event":"ended","exit_code":2}
)";
// A later run whose launcher was killed during the pause: the record stops with a cut line.
const std::string kCutRun =
    R"({"t":0.000,"event":"record","version":1,"utc":"2026-12-18T08:30:00.000Z"}
{"t":0.000,"event":"list_opened","path":"LIST","order":"Mail,Gone","status_shown":true}
{"t":0.000,"event":"pause_before","entry":"Mail","ms":0}
{"t":0.000,"event":"pause_ended","entry":"Mail"}
{"t":0.100,"event":"started","entry":"Mail","program":"/bin/mail","pid":11}
{"t":0.100,"event":"pause_after","entry":"Mail","ms":20000}
{"t":11.750,"event":"load","figures":"pressure","cpu":0.100,"io":0.000}
{"t":12.000,"event":"lo)";

class LastRuns : public EditorTest {
protected:
    // The list saved, and its runs folder holding the records given (by the time they began).
    std::string StartWithRuns(const std::vector<std::pair<std::string, std::string>>& records) {
        // Set before the list is opened and before the folder's name is built below, which
        // dereferences it.
        system.runsFolder = folder.File("runs");
        const std::string list = StartWith(kList, "login.zrv");
        // The records of one list lie in a folder whose name is made from the list's path. Asking
        // whether "A" and "a" are the same path passes on the system's own rule on case, so that
        // the name made here is the one the editor looks for.
        listFolder = fs::path(*system.runsFolder) /
                     timeline::ListRecordsFolderName(list, system.SamePath("A", "a"));
        fs::create_directories(listFolder);
        for (const auto& [utc, text] : records) {
            WriteBytes((listFolder / timeline::RecordFileName(utc)).string(), text);
        }
        return list;
    }
    bool ShowRuns() { return form.LastRuns1.UserClick(); }

    fs::path listFolder;
};

TEST_F(LastRuns, TheRunsAreListedNewestFirstWithTheirFigures) {
    // The older run is passed first, so newest first cannot come from the order of writing.
    StartWithRuns({{"2026-12-18T07:00:00.000Z", kWholeRun}, {"2026-12-18T08:30:00.000Z", kCutRun}});
    // What is no record of a run is passed over.
    WriteBytes((listFolder / "notes.txt").string(), "mine\n");
    // The name is that of a record but the content is not, so it must be the content that rules
    // this file out.
    WriteBytes((listFolder / timeline::RecordFileName("2026-12-18T06:00:00.000Z")).string(),
               "no record\n");
    ShowRuns();
    ASSERT_EQ(host.lastRunsShown.size(), 1u);
    const TLastRunsView& view = host.lastRunsShown.front();
    EXPECT_EQ(view.Caption, "Last runs of login.zrv");
    EXPECT_EQ(view.WhenTitle, "When");
    EXPECT_EQ(view.PictureCaption, "Open as &picture...");
    ASSERT_EQ(view.Runs.size(), 2u);
    EXPECT_EQ(view.Runs[0].When, "2026-12-18 08:30");
    // The cut run has whole lines up to 11.750 and a broken one at 12.000. It has no ended event,
    // which is why its problems read "none, did not end".
    EXPECT_EQ(view.Runs[0].Length, "12 s");
    EXPECT_EQ(view.Runs[0].Problems, "none, did not end");
    EXPECT_EQ(view.Runs[1].When, "2026-12-18 07:00");
    EXPECT_EQ(view.Runs[1].Length, "2.5 s");
    // One start_failed event makes one problem; the run's exit code 2 is not the figure shown.
    EXPECT_EQ(view.Runs[1].Problems, "1");
    // Each run's picture has a row per entry that it reached.
    for (const auto& [run, rows] : {std::pair{0, 1}, {1, 2}}) {
        int names = 0;
        for (const timeline::Shape& shape :
             view.Runs[static_cast<std::size_t>(run)].Drawing.shapes) {
            // Counts the entry names, taken to be the text shapes at x 8 in a row of 0 or above.
            // The cut run stopped within Mail's pause and has one; the whole run also reached Gone
            // and has two. Moving the names in the drawing means changing the 8 here.
            if (shape.kind == timeline::ShapeKind::Text && shape.row >= 0 && shape.x == 8) ++names;
        }
        EXPECT_EQ(names, rows) << "run " << run;
    }
    EXPECT_TRUE(host.TakeMessages().empty());
}

TEST_F(LastRuns, OpenAsPictureSavesTheChosenRunAsSvg) {
    StartWithRuns({{"2026-12-18T07:00:00.000Z", kWholeRun}, {"2026-12-18T08:30:00.000Z", kCutRun}});
    const std::string picture = folder.File("run.svg");
    host.saveAnswers = {std::nullopt, picture};
    host.lastRunsAnswer = [](const TLastRunsView& view) {
        // Index 1 is the run of 07:00, as the newest one stands at index 0.
        view.OpenAsPicture(1);  // cancelled in the file dialog
        view.OpenAsPicture(1);
    };
    ShowRuns();
    ASSERT_EQ(host.saveRuns.size(), 2u);
    EXPECT_EQ(host.saveRuns[0].Filter, "SVG pictures|*.svg");
    EXPECT_EQ(host.saveRuns[0].DefaultExt, "svg");
    // The list's name without its extension, then the start of the run with the colons turned into
    // hyphens and the fraction and Z left off.
    EXPECT_EQ(host.saveRuns[0].FileName, "login 2026-12-18T07-00-00.svg");
    const std::string svg = ReadBytes(picture);
    EXPECT_EQ(svg.rfind("<?xml", 0), 0u);
    // Only the whole run tried to start Gone, so this text also shows that the chosen run was
    // drawn and not the newest.
    EXPECT_NE(svg.find("could not start /bin/gone"), std::string::npos);
    EXPECT_TRUE(host.TakeMessages().empty());
}

TEST_F(LastRuns, WithoutRunsTheUserIsToldWhy) {
    struct Case {
        const char* what;
        bool saved;
        bool runsFolder;
        const char* message;
    };
    const Case cases[] = {
        {"a new list", false, true,
         "This list has not been saved yet. Runs are recorded for a list's file: save it, let "
         "it run at login, then look here."},
        {"no run kept", true, true,
         "No run of this list has been recorded yet. Each run at login keeps its record, and so "
         "does a run with zorvi --keep-record."},
        {"no runs folder", true, false,
         "The recorded runs cannot be found:\nno home folder is known"},
    };
    for (const Case& c : cases) {
        if (c.saved) {
            StartWith(kList, std::string("l-") + c.what + ".zrv");
        } else {
            Start();
        }
        // Set anew after the start, because the folder of the case before is still there. Left
        // without a value, it leads to the third message. With a value, the folder is named but
        // not created here, and for a saved list that counts as no run kept.
        system.runsFolder.reset();
        if (c.runsFolder) system.runsFolder = folder.File("runs");
        ShowRuns();
        EXPECT_TRUE(host.lastRunsShown.empty()) << c.what;
        EXPECT_EQ(host.TakeMessages(), std::vector<std::string>{c.message}) << c.what;
    }
}

}  // namespace
}  // namespace zorvi::editor::test::test_last_runs
