/*
 * Answers from Win32 calls on the current process; the priority class is written in hex, so
 * NORMAL_PRIORITY_CLASS gives "class=0x20".
 */
#include <windows.h>

#include <cstdio>

#include "probe_host.h"

namespace zorvi::probe {

std::string PriorityRecord() {
    char text[32];
    std::snprintf(text, sizeof text, "class=0x%lX",
                  static_cast<unsigned long>(GetPriorityClass(GetCurrentProcess())));
    return text;
}

std::string RawCommandLine() { return GetCommandLineA(); }

long ProcessId() { return static_cast<long>(GetCurrentProcessId()); }

}  // namespace zorvi::probe
