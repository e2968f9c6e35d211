#include "desktop_association.h"

#include <windows.h>

namespace zorvi::integration {
namespace {

void SetDefault(const char* key, const std::string& value) {
    HKEY handle = nullptr;
    if (RegCreateKeyExA(HKEY_CLASSES_ROOT, key, 0, nullptr, 0, KEY_ALL_ACCESS, nullptr, &handle,
                        nullptr) != ERROR_SUCCESS) {
        return;
    }
    RegSetValueExA(handle, nullptr, 0, REG_SZ, reinterpret_cast<const BYTE*>(value.c_str()),
                   static_cast<DWORD>(value.size() + 1));
    RegCloseKey(handle);
}

}  // namespace

void OpenLaunchListsWith(const std::string& launcher, const std::string&) {
    SetDefault(".zrv", "Zorvi.List");
    // Unquoted %1: the launcher's command-line tail is the path exactly, blanks included.
    SetDefault("Zorvi.List\\shell\\open\\command", launcher + " %1");
}

}  // namespace zorvi::integration
