/*
 * Measures CPU time and transferred bytes for the running processes of a started program. One
 * snapshot of the system's process list is taken first; then each family member is opened, asked
 * for its own times and I/O counters, and matched by id with the snapshot. If the snapshot fails,
 * the times the processes report themselves still give a result.
 */
#include <windows.h>
#include <winternl.h>

#include <algorithm>
#include <unordered_map>
#include <vector>

#include "platform/process_family_win32.h"
#include "platform/program_activity.h"
#include "platform/unique_handle_win32.h"

namespace zorvi::platform {
namespace {

// Joins the two 32-bit halves: high 1 and low 5 give 4,294,967,301.
std::uint64_t Ticks(const FILETIME& time) {
    return (static_cast<std::uint64_t>(time.dwHighDateTime) << 32) | time.dwLowDateTime;
}

// The CPU time of every process, in units of 100 ns, from the system's list of processes. Wine
// (8.0) answers GetProcessTimes for another process with the times it had when it began; its list
// of processes has them right, as Windows has both.
std::unordered_map<DWORD, std::uint64_t> ListedCpuTimes() {
    std::unordered_map<DWORD, std::uint64_t> times;
    using Query = NTSTATUS(WINAPI*)(SYSTEM_INFORMATION_CLASS, PVOID, ULONG, PULONG);
    const auto query = reinterpret_cast<Query>(reinterpret_cast<void (*)()>(
        GetProcAddress(GetModuleHandleA("ntdll.dll"), "NtQuerySystemInformation")));
    if (query == nullptr) return times;
    std::vector<unsigned char> buffer(256 * 1024);
    // The list can grow between two calls, so the buffer at least doubles and leaves 64 KB beyond
    // the size reported: with 600 KB needed, 256 KB becomes 664 KB. After the fourth failure the
    // map is returned empty, before the buffer is read as entries.
    for (int attempt = 0; attempt < 4; ++attempt) {
        ULONG needed = 0;
        const NTSTATUS status = query(SystemProcessInformation, buffer.data(),
                                      static_cast<ULONG>(buffer.size()), &needed);
        if (status == 0) break;
        if (attempt == 3) return times;
        buffer.resize(std::max<std::size_t>(buffer.size() * 2, needed + 64 * 1024));
    }
    // Entries vary in length and are chained by byte offsets relative to the current entry; an
    // offset of 0 marks the last.
    for (std::size_t offset = 0;;) {
        const auto* process =
            reinterpret_cast<const SYSTEM_PROCESS_INFORMATION*>(buffer.data() + offset);
        const auto pid = static_cast<DWORD>(reinterpret_cast<ULONG_PTR>(process->UniqueProcessId));
        times[pid] = static_cast<std::uint64_t>(process->UserTime.QuadPart) +
                     static_cast<std::uint64_t>(process->KernelTime.QuadPart);
        if (process->NextEntryOffset == 0) break;
        offset += process->NextEntryOffset;
    }
    return times;
}

}  // namespace

FamilyUse FamilyUseOf(const StartResult& started) {
    FamilyUse use;
    if (!started.hold) return use;
    const std::unordered_map<DWORD, std::uint64_t> listed = ListedCpuTimes();
    for (const unsigned long pid :
         RunningFamilyOf(started.hold.get(), static_cast<unsigned long>(started.processId))) {
        const UniqueHandle process(
            OpenProcess(PROCESS_QUERY_LIMITED_INFORMATION, FALSE, static_cast<DWORD>(pid)));
        // A process that has gone or may not be opened is left out, so an empty result alone does
        // not prove that the program has ended.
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
        std::uint64_t cpu = Ticks(kernel) + Ticks(user);
        // The larger value wins: the list corrects times that stand still, while the process's own
        // times may be newer than the snapshot. An id missing from the list keeps its own times.
        if (const auto found = listed.find(static_cast<DWORD>(pid)); found != listed.end()) {
            cpu = std::max(cpu, found->second);
        }
        // Times come in units of 100 ns.
        use[{static_cast<long>(pid), Ticks(created)}] = {cpu / 10, bytes};
    }
    return use;
}

}  // namespace zorvi::platform
