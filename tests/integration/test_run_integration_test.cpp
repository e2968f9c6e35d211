// The editor's Test button with the real launcher: the section shown in the panel, unsaved edits
// included, is run by the launcher, which then deletes the test list. The same case runs natively
// and, built for Windows, through the shell's association with Zorvi.exe under Wine.

#include <gtest/gtest.h>

#include <chrono>
#include <filesystem>
#include <string>
#include <thread>
#include <vector>

#include "desktop_association.h"
#include "editor/desktop_system.h"
#include "editor/form_zorvi_edit.h"
#include "launcher_host.h"
#include "probe_records.h"
#include "support/temp_folder.h"

namespace zorvi::integration::test_test_run_integration {
namespace {

namespace fs = std::filesystem;
using namespace std::chrono_literals;

// Nothing of this test asks the user anything.
class SilentHost : public editor::HostServices {
public:
    std::vector<std::string> messages;
    void ShowMessage(std::string_view text) override { messages.emplace_back(text); }
    void ShowError(std::string_view text) override { messages.emplace_back(text); }
    bool Confirm(std::string_view) override { return false; }
    bool ExecuteOpenDialog(editor::TFileDialog&) override { return false; }
    bool ExecuteSaveDialog(editor::TFileDialog&) override { return false; }
    void ShowAbout(const editor::TAboutContent&) override {}
    void FocusControl(editor::TControl&) override {}
    void CloseMainWindow() override {}
};

std::vector<fs::path> TestLists(const fs::path& folder) {
    std::vector<fs::path> lists;
    for (const auto& entry : fs::directory_iterator(folder)) {
        if (entry.path().filename().string().starts_with("ZorviTemporary"))
            lists.push_back(entry.path());
    }
    return lists;
}

// Run at login from the editor: an entry runs the list's file, so none is made for a list whose
// file is not there (a list named on the command line and never saved), and the reason is told.
TEST(DesktopSystemLogin, NoEntryIsMadeForAListThatIsNotThere) {
    const zorvi::test::TempFolder folder;
    SetEnvironment("XDG_CONFIG_HOME", (folder.Path() / "config").string());
    const std::string missing = (folder.Path() / "never saved.zrv").string();
    editor::DesktopSystem system(HostPath(ZORVI_LAUNCHER_PATH));
    const system_settings::LoginChange change = system.AddLoginEntry(missing);
    EXPECT_FALSE(change.done);
    EXPECT_FALSE(change.error.empty());
    for (const system_settings::LoginEntry& entry : system.LoginEntries()) {
        EXPECT_FALSE(system.SamePath(entry.list, missing)) << entry.place;
    }
    EXPECT_FALSE(fs::exists(folder.Path() / "config" / "autostart"));
}

// A section whose program is not there: the launcher says so on its standard error and ends with
// exit code 2, and the editor shows that once the launcher has ended. This test and the one above
// come first, as the next one leaves TEMP naming a folder that it removes.
TEST(TestRunIntegration, WhatTheLauncherReportedForTheTestIsShown) {
    const zorvi::test::TempFolder folder;
    const fs::path& root = folder.Path();
    const std::string launcher = HostPath(ZORVI_LAUNCHER_PATH);
    const fs::path list = root / "missing.zrv";
    const std::string missing = (root / "no such program").string();
    zorvi::test::WriteBytes(list.string(),
                            "[config]\norder=Gone\nvisible=0\n[Gone]\nprogram=" + missing + "\n");

    SilentHost host;
    editor::DesktopSystem system(launcher);
    editor::TFormZorviEdit form(host, system);
    form.InitializeEditor(list.string(), {});
    form.FormShow();
    ASSERT_TRUE(form.BTestSection.UserClick());
    EXPECT_TRUE(host.messages.empty()) << host.messages[0];

    const auto deadline = std::chrono::steady_clock::now() + 60s;
    while (host.messages.empty() && std::chrono::steady_clock::now() < deadline) {
        form.WatchTestRuns();
        std::this_thread::sleep_for(50ms);
    }
    ASSERT_EQ(host.messages.size(), 1u) << "the launcher's report was not shown";
    const std::string& message = host.messages[0];
    EXPECT_NE(message.find("the test of \"Gone\" (exit code 2)"), std::string::npos) << message;
    EXPECT_NE(message.find("cannot start"), std::string::npos) << message;
    EXPECT_NE(message.find(missing), std::string::npos) << message;
    form.WatchTestRuns();
    EXPECT_EQ(host.messages.size(), 1u) << "told twice";
}

TEST(TestRunIntegration, TheLauncherRunsTheShownSectionAndDeletesTheTestList) {
    const zorvi::test::TempFolder folder;
    const fs::path& root = folder.Path();
    fs::create_directories(root / "out");
    fs::create_directories(root / "temp dir");
    fs::create_directories(root / "desktop");
    SetEnvironment("ZORVI_PROBE_OUT", (root / "out").string());
    SetEnvironment("ZORVI_PROBE_MARK", "test-run");
    SetEnvironment("TEMP", (root / "temp dir").string());
    const std::string launcher = HostPath(ZORVI_LAUNCHER_PATH);
    const auto association = OpenLaunchListsWith(launcher, (root / "desktop").string());

    const fs::path list = root / "saved.zrv";
    zorvi::test::WriteBytes(list.string(), "[config]\norder=Probe\nvisible=0\n[Probe]\nprogram=" +
                                               HostPath(ZORVI_PROBE_PATH) + "\nparams=saved\n");
    const std::string saved = zorvi::test::ReadBytes(list.string());

    SilentHost host;
    editor::DesktopSystem system(launcher);
    editor::TFormZorviEdit form(host, system);
    form.InitializeEditor(list.string(), {});
    form.FormShow();
    form.ECommandLine.UserEdit("edited \"in the panel\"");

    ASSERT_TRUE(form.BTestSection.UserClick());
    EXPECT_TRUE(host.messages.empty());

    // The launcher runs by itself: wait for the probe's record and for the list to go.
    std::vector<ProbeRecord> records;
    const auto deadline = std::chrono::steady_clock::now() + 60s;
    while (std::chrono::steady_clock::now() < deadline) {
        records = ReadProbeRecords(root / "out");
        if (!records.empty() && TestLists(root / "temp dir").empty()) break;
        std::this_thread::sleep_for(50ms);
    }
    ASSERT_EQ(records.size(), 1u);
    EXPECT_EQ(records[0].Params(), (std::vector<std::string>{"edited", "in the panel"}));
    EXPECT_EQ(records[0].mark, "test-run");
    EXPECT_TRUE(TestLists(root / "temp dir").empty()) << "the launcher deleted the test list";
    EXPECT_EQ(zorvi::test::ReadBytes(list.string()), saved) << "the open list is not touched";
    EXPECT_TRUE(form.Modified);
}

}  // namespace
}  // namespace zorvi::integration::test_test_run_integration
