// What an entry's conditions read of the machine: its power source from what the system says, its
// name with case as the system compares it, paths, and programs that run already.
#include "platform/machine_facts.h"

#include <gtest/gtest.h>

#include <cctype>
#include <filesystem>
#include <string>
#include <vector>

#include "support/temp_folder.h"

#ifndef _WIN32
#include <signal.h>
#include <sys/wait.h>
#include <unistd.h>
#endif

namespace zorvi::platform::test_machine_facts {
namespace {

TEST(MachineFacts, ThePowerSourceOfWindowsPowerStatus) {
    const struct {
        unsigned char acLine;
        unsigned char batteryFlag;
        PowerSource source;
    } cases[] = {
        {1, 8, PowerSource::Mains},        // charging
        {1, 128, PowerSource::Mains},      // a desktop
        {0, 1, PowerSource::Battery},      // high
        {0, 4, PowerSource::Battery},      // critical
        {255, 128, PowerSource::Mains},    // unknown line, no battery
        {255, 2, PowerSource::Unknown},    // unknown line, a battery
        {255, 255, PowerSource::Unknown},  // nothing known (255 sets the "no battery" bit too)
    };
    for (const auto& c : cases) {
        EXPECT_EQ(PowerSourceOf(c.acLine, c.batteryFlag), c.source)
            << int{c.acLine} << " " << int{c.batteryFlag};
    }
    // This machine's answer is one of them, whatever it is.
    const PowerSource here = CurrentPowerSource();
    EXPECT_TRUE(here == PowerSource::Mains || here == PowerSource::Battery ||
                here == PowerSource::Unknown);
}

TEST(MachineFacts, TheMachinesNameWithCaseAsTheSystemComparesIt) {
    const std::string name = MachineName();
    ASSERT_FALSE(name.empty());
    EXPECT_TRUE(IsMachineName(name, name));
    EXPECT_FALSE(IsMachineName("", name));
    EXPECT_FALSE(IsMachineName(name + "x", name));
    std::string otherCase = name;
    for (char& c : otherCase) {
        const auto byte = static_cast<unsigned char>(c);
        c = static_cast<char>(std::islower(byte) ? std::toupper(byte) : std::tolower(byte));
    }
#ifdef _WIN32
    EXPECT_TRUE(IsMachineName(otherCase, name));
#else
    if (otherCase != name) {
        EXPECT_FALSE(IsMachineName(otherCase, name));
    }
#endif
}

TEST(MachineFacts, APathIsThereAsAFileOrAFolder) {
    const test::TempFolder folder;
    test::WriteBytes(folder.File("file.txt"), "x");
    EXPECT_TRUE(PathExists(folder.File("file.txt")));
    EXPECT_TRUE(PathExists(folder.Path().string()));
    EXPECT_FALSE(PathExists(folder.File("gone.txt")));
    EXPECT_FALSE(PathExists(""));
}

#ifndef _WIN32
// The kernel's power supplies, as a folder of the test's own lays them out.
TEST(MachineFacts, ThePowerSourceOfTheKernelsPowerSupplies) {
    struct Supply {
        const char* name;
        const char* type;
        const char* online;  // nullptr: no such file
        const char* scope;
    };
    const struct {
        const char* what;
        std::vector<Supply> supplies;
        PowerSource source;
    } cases[] = {
        {"a desktop lists nothing", {}, PowerSource::Mains},
        {"a laptop on its charger",
         {{"AC", "Mains", "1", nullptr}, {"BAT0", "Battery", nullptr, nullptr}},
         PowerSource::Mains},
        {"a laptop unplugged",
         {{"AC", "Mains", "0", nullptr}, {"BAT0", "Battery", nullptr, nullptr}},
         PowerSource::Battery},
        {"charged over USB-C",
         {{"ucsi-source-psy-1", "USB", "1", nullptr}, {"BAT1", "Battery", nullptr, nullptr}},
         PowerSource::Mains},
        {"a desktop with a wireless mouse's battery",
         {{"hidpp_battery_0", "Battery", nullptr, "Device"}},
         PowerSource::Mains},
    };
    for (const auto& c : cases) {
        const test::TempFolder folder;
        for (const Supply& supply : c.supplies) {
            const std::filesystem::path path = folder.Path() / supply.name;
            std::filesystem::create_directory(path);
            test::WriteBytes((path / "type").string(), std::string(supply.type) + "\n");
            if (supply.online)
                test::WriteBytes((path / "online").string(), std::string(supply.online) + "\n");
            if (supply.scope)
                test::WriteBytes((path / "scope").string(), std::string(supply.scope) + "\n");
        }
        EXPECT_EQ(PowerSourceIn(folder.Path().string()), c.source) << c.what;
    }
    EXPECT_EQ(PowerSourceIn("/nonexistent/power_supply"), PowerSource::Mains);
}

// A program file that a process of this user runs, through a link to it too; none once it ends.
TEST(MachineFacts, AProgramFileRunsWhileAProcessRunsIt) {
    const test::TempFolder folder;
    const std::string sleeper = folder.File("sleeper");
    std::filesystem::copy_file("/bin/sleep", sleeper);
    std::filesystem::permissions(sleeper, std::filesystem::perms::owner_all);
    std::filesystem::create_symlink(sleeper, folder.File("link"));
    EXPECT_FALSE(ProgramFileRuns(sleeper));
    const pid_t child = fork();
    ASSERT_GE(child, 0);
    if (child == 0) {
        execl(sleeper.c_str(), "sleeper", "30", static_cast<char*>(nullptr));
        _exit(127);
    }
    bool seen = false;
    for (int look = 0; look < 100 && !seen; ++look) {
        seen = ProgramFileRuns(sleeper);
        if (!seen) usleep(20'000);
    }
    EXPECT_TRUE(seen);
    EXPECT_TRUE(ProgramFileRuns(folder.File("link")));
    kill(child, SIGKILL);
    waitpid(child, nullptr, 0);
    EXPECT_FALSE(ProgramFileRuns(sleeper));
}
#endif

}  // namespace
}  // namespace zorvi::platform::test_machine_facts
