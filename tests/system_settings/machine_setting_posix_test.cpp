// The machine-wide setting on Linux: an INI file in the system's configuration folders, or the
// file that ZORVI_SETTINGS_FILE names.

#include <gtest/gtest.h>

#include <stdlib.h>
#include <sys/stat.h>
#include <unistd.h>

#include <filesystem>
#include <optional>

#include "system_settings/machine_setting.h"
#include "support/scoped_variable_posix.h"
#include "support/temp_folder.h"

namespace zorvi::test::test_machine_setting_posix {
namespace {

using system_settings::SettingRead;
using system_settings::SettingWrite;
namespace fs = std::filesystem;

constexpr const char* kName = "Language file";

TEST(MachineSettingPosix, WhatIsWrittenReadsBackWhole) {
    TempFolder folder;
    ScopedVariable file("ZORVI_SETTINGS_FILE", folder.File("zorvi.conf"));
    // The second value begins and ends with a blank and holds quotes. Blanks around a plain value
    // are dropped on reading, as the last case of the next test shows, so this one comes back
    // whole only if its outer blanks are protected in the file.
    for (const std::string& value :
         {std::string("/usr/share/zorvi/Deutsch.lng"),
          std::string(" /my docs/\"quoted\" name.lng "), std::string(600, 'x')}) {
        // All passes use the same file, so from the second on the write has to replace an earlier
        // value.
        ASSERT_EQ(system_settings::WriteMachineSetting("Zorvi", kName, value),
                  SettingWrite::Written);
        const SettingRead read = system_settings::ReadMachineSetting("Zorvi", kName);
        EXPECT_EQ(read.status, SettingRead::Status::Found);
        EXPECT_EQ(read.value, value);
    }
    EXPECT_NE(ReadBytes(folder.File("zorvi.conf")).find("[Zorvi]\nLanguage file="),
              std::string::npos);
}

TEST(MachineSettingPosix, AMissingFileOrValueReadsAsAbsentAndAnEmptyValueAsFound) {
    TempFolder folder;
    const std::string path = folder.File("zorvi.conf");
    ScopedVariable file("ZORVI_SETTINGS_FILE", path);
    // The third case has a key that is only the beginning of the wanted name, which must not
    // match. The last differs in case and has blanks around the equals sign, and must.
    const struct {
        const char* text;  // nullptr: no file
        SettingRead::Status status;
        const char* value;
    } cases[] = {
        {nullptr, SettingRead::Status::Absent, ""},
        {"[Other]\nLanguage file=/x.lng\n", SettingRead::Status::Absent, ""},
        {"[Zorvi]\nLanguage=/x.lng\n", SettingRead::Status::Absent, ""},
        {"[Zorvi]\nLanguage file=\n", SettingRead::Status::Found, ""},
        {"[zorvi]\nlanguage FILE = /x.lng\n", SettingRead::Status::Found, "/x.lng"},
    };
    for (const auto& c : cases) {
        // Lets the first case run without a file; removing a file that does not exist is no error.
        fs::remove(path);
        if (c.text) WriteBytes(path, c.text);
        const SettingRead read = system_settings::ReadMachineSetting("Zorvi", kName);
        EXPECT_EQ(read.status, c.status) << (c.text ? c.text : "no file");
        EXPECT_EQ(read.value, c.value) << (c.text ? c.text : "no file");
    }
}

TEST(MachineSettingPosix, TheFirstConfigurationFolderThatHoldsTheValueWinsAndWritesGoToTheFirst) {
    TempFolder folder;
    const fs::path first = folder.Path() / "first";
    const fs::path second = folder.Path() / "second";
    fs::create_directories(second / "zorvi");
    WriteBytes((second / "zorvi" / "zorvi.conf").string(), "[Zorvi]\nLanguage file=/second.lng\n");
    // Unset, because a file named by this variable would be used in place of the configuration
    // folders.
    ScopedVariable file("ZORVI_SETTINGS_FILE", std::nullopt);
    // The first folder does not exist yet and the relative entry is to be passed over, so the read
    // below has to get as far as the third entry.
    ScopedVariable dirs("XDG_CONFIG_DIRS", first.string() + ":relative/ignored:" + second.string());

    EXPECT_EQ(system_settings::ReadMachineSetting("Zorvi", kName).value, "/second.lng");

    // Only the folder itself is made here; the write has to create zorvi and the file within it.
    // The second folder keeps its value, so reading "/first.lng" afterwards proves the order.
    fs::create_directories(first);
    ASSERT_EQ(system_settings::WriteMachineSetting("Zorvi", kName, "/first.lng"),
              SettingWrite::Written);
    EXPECT_TRUE(fs::is_regular_file(first / "zorvi" / "zorvi.conf"));
    EXPECT_EQ(system_settings::ReadMachineSetting("Zorvi", kName).value, "/first.lng");
}

// The mask drops the file type and keeps the permission bits: 0100644 becomes 0644. If stat fails,
// the zeroed struct gives 0, which matches none of the expected modes.
mode_t ModeOf(const fs::path& path) {
    struct stat st {};
    ::stat(path.c_str(), &st);
    return st.st_mode & 07777;
}

TEST(MachineSettingPosix,
     ANewFileAndFolderAreReadableByAllAndWritableByTheOwnerOnlyWhateverTheUmask) {
    // The two extremes: under 0 a file created with 0666 stays writable by all, and under 077 one
    // created with 0644 ends up as 0600. Neither gives the 0644 expected below.
    for (const mode_t umask : {mode_t{0}, mode_t{077}}) {
        SCOPED_TRACE(umask);
        TempFolder folder;
        const fs::path conf = folder.Path() / "zorvi" / "zorvi.conf";
        ScopedVariable file("ZORVI_SETTINGS_FILE", conf.string());
        // The umask belongs to the whole process, so it is changed for the write alone and put
        // back before an ASSERT can leave the test.
        const mode_t previous = ::umask(umask);
        const SettingWrite written = system_settings::WriteMachineSetting("Zorvi", kName, "/x.lng");
        ::umask(previous);
        ASSERT_EQ(written, SettingWrite::Written);
        EXPECT_EQ(ModeOf(conf), 0644u);
        EXPECT_EQ(ModeOf(conf.parent_path()), 0755u);
        EXPECT_EQ(system_settings::ReadMachineSetting("Zorvi", kName).value, "/x.lng");
    }
}

TEST(MachineSettingPosix, AFolderThatCannotBeMadeGivesNoAccess) {
    TempFolder folder;
    // A plain file stands where a folder is needed, so creating zorvi below it fails even for the
    // administrator.
    WriteBytes(folder.File("a-file"), "");
    ScopedVariable file("ZORVI_SETTINGS_FILE", folder.File("a-file") + "/zorvi/zorvi.conf");
    EXPECT_EQ(system_settings::WriteMachineSetting("Zorvi", kName, "/x.lng"),
              SettingWrite::NoAccess);
    EXPECT_TRUE(fs::is_regular_file(folder.File("a-file")));
}

TEST(MachineSettingPosix, AFolderWithoutWriteAccessGivesNoAccessAndKeepsTheValue) {
    if (::geteuid() == 0) GTEST_SKIP() << "file permissions do not bind the administrator";
    TempFolder folder;
    const fs::path locked = folder.Path() / "locked";
    fs::create_directories(locked);
    WriteBytes((locked / "zorvi.conf").string(), "[Zorvi]\nLanguage file=/old.lng\n");
    // The folder can still be entered and its file read, but nothing can be created or replaced in
    // it. The file's own mode stays as it was, so the refusal has to come from the folder.
    fs::permissions(locked, fs::perms::owner_read | fs::perms::owner_exec);
    ScopedVariable file("ZORVI_SETTINGS_FILE", (locked / "zorvi.conf").string());
    EXPECT_EQ(system_settings::WriteMachineSetting("Zorvi", kName, "/x.lng"),
              SettingWrite::NoAccess);
    EXPECT_EQ(system_settings::ReadMachineSetting("Zorvi", kName).value, "/old.lng");
}

}  // namespace
}  // namespace zorvi::test::test_machine_setting_posix
