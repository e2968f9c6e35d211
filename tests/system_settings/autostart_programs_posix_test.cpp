// The desktop's own autostart entries on Linux, in folders of the test's own: read, and turned
// off so that the desktop's startup settings can turn them on again.

#include <gtest/gtest.h>

#include <filesystem>

#include "system_settings/autostart_programs.h"
#include "support/scoped_variable_posix.h"
#include "support/temp_folder.h"

namespace zorvi::system_settings::test_autostart_programs_posix {
namespace {

namespace fs = std::filesystem;

TEST(AutostartPrograms, TurnedOffEntriesAreNoLongerStartedAndCanBeTurnedOnAgain) {
    test::TempFolder folder;
    const fs::path user = folder.Path() / "config" / "autostart";
    const fs::path system = folder.Path() / "xdg" / "autostart";
    fs::create_directories(user);
    fs::create_directories(system);
    test::ScopedVariable config("XDG_CONFIG_HOME", (folder.Path() / "config").string());
    test::ScopedVariable dirs("XDG_CONFIG_DIRS", (folder.Path() / "xdg").string());
    test::ScopedVariable desktop("XDG_CURRENT_DESKTOP", "GNOME");
    const std::string userEntry = "[Desktop Entry]\nType=Application\nName=Shell\nExec=/bin/sh\n";
    const std::string systemEntry =
        "[Desktop Entry]\nType=Application\nName=True\nExec=/bin/true\n";
    test::WriteBytes((user / "shell.desktop").string(), userEntry);
    test::WriteBytes((system / "true.desktop").string(), systemEntry);

    const autostart::AutostartScan before = AutostartPrograms();
    ASSERT_EQ(before.programs.size(), 2u);
    for (const autostart::AutostartProgram& entry : before.programs) {
        const TurnedOff off = TurnOffAutostartEntry(entry);
        EXPECT_TRUE(off.done) << entry.file << ": " << off.error;
    }

    const autostart::AutostartScan after = AutostartPrograms();
    EXPECT_TRUE(after.programs.empty());
    EXPECT_EQ(test::ReadBytes((user / "shell.desktop").string()),
              userEntry + "X-GNOME-Autostart-enabled=false\n");
    // The system's entry is untouched; the user's copy hides it.
    EXPECT_EQ(test::ReadBytes((system / "true.desktop").string()), systemEntry);
    EXPECT_EQ(test::ReadBytes((user / "true.desktop").string()), systemEntry + "Hidden=true\n");

    // On again, as the desktop's settings would do it: the user's copy goes, the key turns.
    fs::remove(user / "true.desktop");
    test::WriteBytes((user / "shell.desktop").string(), userEntry);
    EXPECT_EQ(AutostartPrograms().programs.size(), 2u);
}

}  // namespace
}  // namespace zorvi::system_settings::test_autostart_programs_posix
