/*
 * Reads and writes one text value under HKEY_LOCAL_MACHINE through a handle that closes itself.
 * Reading opens the program's key, asks for the value's type and size, then fetches the data and
 * cuts it to its text. Writing creates the key if needed and stores a string. No state outlives a
 * call, so each call opens the key anew.
 */
#include "system_settings/machine_setting.h"

#include <windows.h>

namespace zorvi::system_settings {
namespace {

// Owns one registry handle and closes it on every return path. Copying is barred because two
// owners would close the same handle twice.
class Key {
public:
    Key() = default;
    ~Key() {
        if (key_) RegCloseKey(key_);
    }
    Key(const Key&) = delete;
    Key& operator=(const Key&) = delete;
    HKEY* Out() { return &key_; }
    HKEY Get() const { return key_; }

private:
    HKEY key_ = nullptr;
};

std::string KeyPath(const std::string& program) { return "Software\\" + program; }

}  // namespace

SettingRead ReadMachineSetting(const std::string& program, const std::string& name) {
    Key key;
    if (RegOpenKeyExA(HKEY_LOCAL_MACHINE, KeyPath(program).c_str(), 0, KEY_READ, key.Out()) !=
        ERROR_SUCCESS) {
        return {};
    }
    DWORD type = 0;
    DWORD size = 0;
    if (RegQueryValueExA(key.Get(), name.c_str(), nullptr, &type, nullptr, &size) != ERROR_SUCCESS)
        return {};
    // An expandable string is taken as it stands, without expanding it.
    if (type != REG_SZ && type != REG_EXPAND_SZ) return {SettingRead::Status::WrongType, {}};
    std::string data(size, '\0');
    // The value can grow after its size was asked for, so the read repeats until the buffer fits.
    // With room for 6 bytes and a value now 9 long, the call reports ERROR_MORE_DATA, got becomes
    // 9 and the next pass has room.
    for (;;) {
        DWORD got = static_cast<DWORD>(data.size());
        const LONG result = RegQueryValueExA(key.Get(), name.c_str(), nullptr, &type,
                                             reinterpret_cast<BYTE*>(data.data()), &got);
        if (result == ERROR_MORE_DATA) {
            data.resize(got);  // changed in between: read again with the new size
            continue;
        }
        if (result != ERROR_SUCCESS) return {};
        // The value may have been replaced by one of another type since the first query.
        if (type != REG_SZ && type != REG_EXPAND_SZ) return {SettingRead::Status::WrongType, {}};
        data.resize(got);
        break;
    }
    // The stored text ends at its first zero, which a well-formed value has at its end.
    const std::size_t end = data.find('\0');
    if (end != std::string::npos) data.resize(end);
    return {SettingRead::Status::Found, data};
}

SettingWrite WriteMachineSetting(const std::string& program, const std::string& name,
                                 const std::string& value) {
    Key key;
    if (RegCreateKeyExA(HKEY_LOCAL_MACHINE, KeyPath(program).c_str(), 0, nullptr,
                        REG_OPTION_NON_VOLATILE, KEY_ALL_ACCESS, nullptr, key.Out(),
                        nullptr) != ERROR_SUCCESS) {
        return SettingWrite::NoAccess;
    }
    // A plain string, stored with its terminating zero.
    if (RegSetValueExA(key.Get(), name.c_str(), 0, REG_SZ,
                       reinterpret_cast<const BYTE*>(value.c_str()),
                       static_cast<DWORD>(value.size() + 1)) != ERROR_SUCCESS) {
        return SettingWrite::Failed;
    }
    return SettingWrite::Written;
}

}  // namespace zorvi::system_settings
