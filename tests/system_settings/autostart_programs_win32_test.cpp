// The startup programs on Windows, in the test prefix's registry: a Run value of the user's read,
// and turned off as the startup settings turn it off; the machine's entries are left alone.

#include <gtest/gtest.h>
#include <windows.h>

#include <algorithm>

#include "support/scoped_registry_value_win32.h"
#include "support/temp_folder.h"
#include "system_settings/autostart_programs.h"

namespace zorvi::system_settings::test_autostart_programs_win32 {
namespace {

constexpr const char* kRunKey = "Software\\Microsoft\\Windows\\CurrentVersion\\Run";
constexpr const char* kApproved =
    "Software\\Microsoft\\Windows\\CurrentVersion\\Explorer\\StartupApproved\\Run";

// The pointer leads into scan.programs, so it is valid only while that scan lives unchanged. Null
// means no program has exactly this name.
const autostart::AutostartProgram* Find(const autostart::AutostartScan& scan,
                                        const std::string& name) {
    const auto found = std::find_if(scan.programs.begin(), scan.programs.end(),
                                    [&](const auto& program) { return program.name == name; });
    return found == scan.programs.end() ? nullptr : &*found;
}

TEST(AutostartPrograms, AUsersRunValueIsTurnedOffAsTheStartupSettingsDoIt) {
    // All three guards stand before the first write. Nothing is set through approved: it is there
    // because turning the entry off writes a value of that name, which has to go again when the
    // test ends.
    test::ScopedRegistryValue user(HKEY_CURRENT_USER, kRunKey, "Zorvi test user");
    test::ScopedRegistryValue approved(HKEY_CURRENT_USER, kApproved, "Zorvi test user");
    test::ScopedRegistryValue machine(HKEY_LOCAL_MACHINE, kRunKey, "Zorvi test machine");
    ASSERT_TRUE(user.Set("C:\\windows\\system32\\cmd.exe /c echo user"));
    ASSERT_TRUE(machine.Set("C:\\windows\\system32\\cmd.exe /c echo machine"));

    const autostart::AutostartScan before = AutostartPrograms();
    const autostart::AutostartProgram* userEntry = Find(before, "Zorvi test user");
    const autostart::AutostartProgram* machineEntry = Find(before, "Zorvi test machine");
    ASSERT_NE(userEntry, nullptr);
    ASSERT_NE(machineEntry, nullptr);
    EXPECT_TRUE(userEntry->userEntry);
    EXPECT_EQ(userEntry->params, "/c echo user");

    EXPECT_TRUE(TurnOffAutostartEntry(*userEntry).done);
    // The test has just written to this same machine key itself, so the refusal expected here does
    // not come from missing access rights.
    const TurnedOff machineOff = TurnOffAutostartEntry(*machineEntry);
    EXPECT_FALSE(machineOff.done);
    EXPECT_EQ(machineOff.error,
              "it starts for everyone who uses this computer, so only an administrator can turn "
              "it off (in Task Manager's Startup tab)");

    const autostart::AutostartScan after = AutostartPrograms();
    EXPECT_EQ(Find(after, "Zorvi test user"), nullptr);
    EXPECT_NE(Find(after, "Zorvi test machine"), nullptr);
    // The buffer is larger than the 12 bytes expected, so a value of 13 to 16 bytes shows up as a
    // wrong size and not as a failed call. RRF_RT_REG_BINARY makes the call fail for a value of
    // any other type.
    BYTE data[16] = {};
    DWORD size = sizeof data;
    ASSERT_EQ(RegGetValueA(HKEY_CURRENT_USER, kApproved, "Zorvi test user", RRF_RT_REG_BINARY,
                           nullptr, data, &size),
              ERROR_SUCCESS);
    EXPECT_EQ(size, 12u);
    EXPECT_EQ(data[0], 3);
}

// A Run value is left out as running a launch list only when its program is the launcher itself:
// a program whose name merely ends in the launcher's is another program, taken over like any.
TEST(AutostartPrograms, OnlyTheLaunchersOwnRunValuesAreLeftOut) {
    // Declared before the registry guards and so destroyed after them: the Run values are gone
    // before the files they point to.
    const test::TempFolder folder;
    const std::string launcher = folder.File("Zorvi.exe");
    // Ignoring case, this name also ends in "zorvi.exe", so comparing only the end of the path
    // would take it for the launcher.
    const std::string other = folder.File("myzorvi.exe");
    // Two bytes are enough, since the programs only have to exist; the test never runs them.
    test::WriteBytes(launcher, "MZ");
    test::WriteBytes(other, "MZ");
    test::ScopedRegistryValue ours(HKEY_CURRENT_USER, kRunKey, "Zorvi test launcher");
    test::ScopedRegistryValue theirs(HKEY_CURRENT_USER, kRunKey, "Zorvi test other");
    // The quotes keep a folder path with blanks in one piece. They are not part of the result: the
    // other program is expected back as its bare path, with "/tray" as its parameters.
    ASSERT_TRUE(ours.Set("\"" + launcher + "\" \"C:\\lists\\login.zrv\""));
    ASSERT_TRUE(theirs.Set("\"" + other + "\" /tray"));

    const autostart::AutostartScan scan = AutostartPrograms();
    EXPECT_EQ(Find(scan, "Zorvi test launcher"), nullptr);
    // Being left out is not silent: the entry has to turn up among the skipped ones, with its
    // value name within file and a reason to show.
    const auto skipped = std::find_if(scan.skipped.begin(), scan.skipped.end(), [](const auto& s) {
        return s.file.find("Zorvi test launcher") != std::string::npos;
    });
    ASSERT_NE(skipped, scan.skipped.end());
    EXPECT_EQ(skipped->reason, "it runs a launch list itself");
    const autostart::AutostartProgram* taken = Find(scan, "Zorvi test other");
    ASSERT_NE(taken, nullptr) << "a program named like the launcher was left out";
    EXPECT_EQ(taken->program, other);
    EXPECT_EQ(taken->params, "/tray");
}

}  // namespace
}  // namespace zorvi::system_settings::test_autostart_programs_win32
