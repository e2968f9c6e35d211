#pragma once
// What an entry's conditions ask of the machine: where its power comes from, its name, whether a
// path is there, whether a program file already runs. Each is read when asked, never cached.

#include <string>
#include <string_view>

namespace zorvi::platform {

enum class PowerSource {
    Mains,    // on AC power, also a machine without a battery
    Battery,  // running from its battery
    Unknown,  // the system does not say
};

PowerSource CurrentPowerSource();

#ifndef _WIN32
// Linux: from the power supplies that the kernel lists in folder (/sys/class/power_supply), one
// folder each with its "type" and "online" files (and "scope" for a device's own battery). A
// machine with no battery of its own is on mains.
PowerSource PowerSourceIn(const std::string& folder);
#endif
// Windows: from GetSystemPowerStatus's ACLineStatus and BatteryFlag.
PowerSource PowerSourceOf(unsigned char acLineStatus, unsigned char batteryFlag);

// The machine's own name (the host name; Windows: the computer's NetBIOS name).
std::string MachineName();
// Whether name names this machine, with case as the system compares machine names: Windows
// ignores it, Linux does not.
bool IsMachineName(std::string_view name, std::string_view machineName);

// Whether a file or folder is at path.
bool PathExists(const std::string& path);

// Whether a process of this user (Windows: of this session) runs the program file at path.
bool ProgramFileRuns(const std::string& path);

}  // namespace zorvi::platform
