// Runs that keep their records, for real: thirty runs of a list leave its last ten in the user's
// runs folder, each a whole record; a runs folder that cannot be made is said once, and the run
// goes on.
#include <gtest/gtest.h>

#include <algorithm>
#include <filesystem>
#include <string>
#include <vector>

#include "launcher_fixture.h"
#include "platform/file_system_style.h"
#include "platform/records_folder.h"
#include "timeline/kept_records.h"

namespace zorvi::integration::test_kept_record_integration {
namespace {

class KeptRecordIntegration : public LauncherIntegration {
protected:
    void SetUp() override {
        LauncherIntegration::SetUp();
#ifndef _WIN32
        SetEnvironment("XDG_STATE_HOME", (root_ / "state").string());
#endif
    }
    void TearDown() override {
        // Under Windows the records go to the user's own folder: the test's list's are taken away.
        std::error_code ignored;
        if (!listFolder_.empty()) fs::remove_all(listFolder_, ignored);
    }

    // The folder where the list's records are kept.
    fs::path ListFolder(const fs::path& list) {
        std::string why;
        const std::optional<std::string> runs = platform::RunRecordsFolder(why);
        EXPECT_TRUE(runs.has_value()) << why;
        listFolder_ = fs::path(runs.value_or("")) /
                      timeline::ListRecordsFolderName(platform::CanonicalPath(list.string()),
                                                      platform::PathSeparator() == '\\');
        return listFolder_;
    }

    fs::path listFolder_;
};

TEST_F(KeptRecordIntegration, ThirtyRunsLeaveTheLastTen) {
    const fs::path list =
        WriteList("kept.zrv", "[config]\norder=A\nvisible=0\n" + ProbeSection("A", "kept"));
    const fs::path folder = ListFolder(list);
    for (int run = 0; run < 30; ++run) {
        const LauncherRun done = Launch(list.string(), Lists().string(), {"--keep-record"});
        ASSERT_EQ(done.exitCode, 0) << done.errors;
    }
    EXPECT_EQ(Records().size(), 30u);
    std::vector<std::string> kept;
    for (const fs::directory_entry& entry : fs::directory_iterator(folder)) {
        kept.push_back(entry.path().filename().string());
        const std::string text = test::ReadBytes(entry.path().string());
        EXPECT_NE(text.find("\"event\":\"ended\",\"exit_code\":0}"), std::string::npos)
            << entry.path() << ":\n"
            << text;
    }
    EXPECT_EQ(kept.size(), timeline::kKeptRunsPerList);
    for (const std::string& name : kept) {
        EXPECT_TRUE(timeline::UtcOfRecordFileName(name).has_value()) << name;
    }
}

#ifndef _WIN32
TEST_F(KeptRecordIntegration, ARunsFolderThatCannotBeMadeIsSaidOnce) {
    // The state folder is a file: nothing can be made in it.
    test::WriteBytes((root_ / "state").string(), "not a folder\n");
    const fs::path list =
        WriteList("kept.zrv", "[config]\norder=A\nvisible=0\n" + ProbeSection("A", "kept"));
    const LauncherRun run = Launch(list.string(), Lists().string(), {"--keep-record"});
    EXPECT_EQ(run.exitCode, 0) << run.errors;
    EXPECT_EQ(Records().size(), 1u);
    const std::string said = "this run's record cannot be kept (";
    const std::size_t at = run.errors.find(said);
    ASSERT_NE(at, std::string::npos) << run.errors;
    EXPECT_EQ(run.errors.find(said, at + 1), std::string::npos) << run.errors;
}
#endif

}  // namespace
}  // namespace zorvi::integration::test_kept_record_integration
