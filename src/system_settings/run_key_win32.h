#pragma once
// The Run keys of the registry, which hold the commands that Windows starts at login: the one
// under HKEY_CURRENT_USER for the user, the one under HKEY_LOCAL_MACHINE for everyone.

#include <windows.h>

#include <string>
#include <vector>

namespace zorvi::system_settings {

inline constexpr const char* kRunKey = "Software\\Microsoft\\Windows\\CurrentVersion\\Run";

struct RunValue {
    std::string name;
    std::string command;      // as the value holds it, without its closing null characters
    bool expandable = false;  // REG_EXPAND_SZ: %variables% to expand before it runs
};

// The values of an open Run key that hold text (REG_SZ or REG_EXPAND_SZ), in the registry's order.
// Values of other types, and values that change while they are read, are passed over.
std::vector<RunValue> RunValues(HKEY key);

}  // namespace zorvi::system_settings
