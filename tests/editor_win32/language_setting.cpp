#include "language_setting.h"

#include "editor_driver.h"

namespace zorvi::test {

namespace {
constexpr const char* kName = "Language file";
}  // namespace

LanguageSetting::LanguageSetting(const std::string& path) {
    RegCreateKeyExA(HKEY_LOCAL_MACHINE, "Software\\Zorvi", 0, nullptr, 0, KEY_ALL_ACCESS, nullptr,
                    &key_, nullptr);
    char old[4096] = {};
    DWORD size = sizeof old;
    hadValue_ = RegQueryValueExA(key_, kName, nullptr, nullptr, reinterpret_cast<BYTE*>(old),
                                 &size) == ERROR_SUCCESS;
    old_ = old;
    Set(path);
}

LanguageSetting::~LanguageSetting() {
    if (hadValue_) {
        Set(old_);
    } else {
        RegDeleteValueA(key_, kName);
    }
    RegCloseKey(key_);
}

void LanguageSetting::Set(const std::string& value) {
    RegSetValueExA(key_, kName, 0, REG_SZ, reinterpret_cast<const BYTE*>(value.c_str()),
                   static_cast<DWORD>(value.size() + 1));
}

std::string GermanLanguageFile() { return WindowsPath(ZORVI_EXAMPLES_DIR "/Deutsch.lng"); }

}  // namespace zorvi::test
