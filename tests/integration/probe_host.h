#pragma once
// What the probe asks of the system it runs on.

#include <string>

namespace zorvi::probe {

// The scheduling the probe runs with: "class=0x40" on Windows, "policy=idle nice=0" on Linux.
std::string PriorityRecord();

// The raw command line where the system has one (Windows); empty elsewhere.
std::string RawCommandLine();

long ProcessId();

}  // namespace zorvi::probe
