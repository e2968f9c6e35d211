// The machine-wide setting on Windows: a value of a key under HKEY_LOCAL_MACHINE. The tests use a
// key of their own, so that they never disturb the editor's.

#include <gtest/gtest.h>

#include <windows.h>

#include <string>

#include "system_settings/machine_setting.h"
#include "support/scoped_registry_value_win32.h"

namespace zorvi::test::test_machine_setting_win32 {
namespace {

using system_settings::SettingRead;
using system_settings::SettingWrite;

// Checks how machine settings are written and read by comparing the functions under test with
// direct access to the registry. One test writes through WriteMachineSetting and inspects the
// stored type and size itself; the others plant a raw value with SetRaw and see what
// ReadMachineSetting makes of it. The fixture's program name ties both sides to the same key.
constexpr const char* kName = "Language file";

class MachineSettingWin32 : public ::testing::Test {
protected:
    // The process id keeps two test processes that run at once from sharing a key.
    std::string Program() const { return "ZorviTest" + std::to_string(GetCurrentProcessId()); }
    std::string KeyPath() const { return "Software\\" + Program(); }
    void SetRaw(DWORD type, const void* data, DWORD size) {
        // A failed ASSERT_TRUE leaves only this helper; the test that called it runs on.
        ASSERT_TRUE(value_.SetRaw(type, data, size));
    }

private:
    // The key is the test's own: it goes again after the test.
    ScopedRegistryValue value_{HKEY_LOCAL_MACHINE, KeyPath(), kName};
};

TEST_F(MachineSettingWin32, WritingCreatesTheKeyAndAPlainStringThatReadsBack) {
    EXPECT_EQ(system_settings::ReadMachineSetting(Program(), kName).status,
              SettingRead::Status::Absent);
    const std::string path = "C:\\Program Files\\Zorvi\\Deutsch.lng";
    ASSERT_EQ(system_settings::WriteMachineSetting(Program(), kName, path), SettingWrite::Written);

    HKEY key = nullptr;
    ASSERT_EQ(RegOpenKeyExA(HKEY_LOCAL_MACHINE, KeyPath().c_str(), 0, KEY_READ, &key),
              ERROR_SUCCESS);
    DWORD type = 0;
    DWORD size = 0;
    // With no data buffer the call gives just type and size. Should it fail, the zeros set above
    // fail the checks below.
    RegQueryValueExA(key, kName, nullptr, &type, nullptr, &size);
    RegCloseKey(key);
    EXPECT_EQ(type, static_cast<DWORD>(REG_SZ));
    EXPECT_EQ(size, path.size() + 1);  // with its terminating zero

    const SettingRead read = system_settings::ReadMachineSetting(Program(), kName);
    EXPECT_EQ(read.status, SettingRead::Status::Found);
    EXPECT_EQ(read.value, path);
}

TEST_F(MachineSettingWin32, AnExpandableStringIsTakenAsItStands) {
    const char text[] = "%TEMP%\\x.lng";
    // The size counts the terminating zero, 13 bytes for 12 characters, yet the value read must
    // come back without it and with %TEMP% unexpanded.
    SetRaw(REG_EXPAND_SZ, text, sizeof text);
    const SettingRead read = system_settings::ReadMachineSetting(Program(), kName);
    EXPECT_EQ(read.status, SettingRead::Status::Found);
    EXPECT_EQ(read.value, "%TEMP%\\x.lng");
}

TEST_F(MachineSettingWin32, AValueThatHoldsNoTextIsAWrongType) {
    const DWORD number = 7;
    SetRaw(REG_DWORD, &number, sizeof number);
    EXPECT_EQ(system_settings::ReadMachineSetting(Program(), kName).status,
              SettingRead::Status::WrongType);
    const char bytes[] = {'a', 'b'};
    // This replaces the number under the same name. The bytes would pass for text, so the type
    // must decide.
    SetRaw(REG_BINARY, bytes, sizeof bytes);
    EXPECT_EQ(system_settings::ReadMachineSetting(Program(), kName).status,
              SettingRead::Status::WrongType);
}

TEST_F(MachineSettingWin32, AKeyWithoutTheValueReadsAsAbsent) {
    const char text[] = "x";
    SetRaw(REG_SZ, text, sizeof text);
    // SetRaw stored kName, so here the key exists and just the value is missing.
    EXPECT_EQ(system_settings::ReadMachineSetting(Program(), "Other value").status,
              SettingRead::Status::Absent);
}

}  // namespace
}  // namespace zorvi::test::test_machine_setting_win32
