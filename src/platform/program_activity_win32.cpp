#include <windows.h>

#include "platform/process_family_win32.h"
#include "platform/program_activity.h"
#include "platform/unique_handle_win32.h"

namespace zorvi::platform {
namespace {

std::uint64_t Ticks(const FILETIME& time) {
    return (static_cast<std::uint64_t>(time.dwHighDateTime) << 32) | time.dwLowDateTime;
}

}  // namespace

FamilyUse FamilyUseOf(const StartResult& started) {
    FamilyUse use;
    if (!started.hold) return use;
    for (const unsigned long pid :
         RunningFamilyOf(started.hold.get(), static_cast<unsigned long>(started.processId))) {
        const UniqueHandle process(
            OpenProcess(PROCESS_QUERY_LIMITED_INFORMATION, FALSE, static_cast<DWORD>(pid)));
        if (!process.Valid()) continue;
        FILETIME created{};
        FILETIME exited{};
        FILETIME kernel{};
        FILETIME user{};
        if (!GetProcessTimes(process.Get(), &created, &exited, &kernel, &user)) continue;
        IO_COUNTERS io{};
        const std::uint64_t bytes = GetProcessIoCounters(process.Get(), &io)
                                        ? io.ReadTransferCount + io.WriteTransferCount
                                        : 0;
        // Times come in units of 100 ns.
        use[{static_cast<long>(pid), Ticks(created)}] = {(Ticks(kernel) + Ticks(user)) / 10,
                                                          bytes};
    }
    return use;
}

}  // namespace zorvi::platform
