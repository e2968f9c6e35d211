/*
 * Finds the running processes that descend from a program by following parent ids through one
 * system snapshot. RunningFamilyOf first indexes the snapshot by parent id, then walks down from
 * the program's id, using creation times to turn away processes older than the program. Without a
 * snapshot the index stays empty and so does the result.
 */
#include "platform/process_family_win32.h"

#include <windows.h>
#include <tlhelp32.h>

#include <optional>
#include <unordered_map>
#include <vector>

#include "platform/unique_handle_win32.h"

namespace zorvi::platform {
namespace {

std::optional<ULONGLONG> CreationTime(HANDLE process) {
    FILETIME created{};
    FILETIME exited{};
    FILETIME kernel{};
    FILETIME user{};
    if (!GetProcessTimes(process, &created, &exited, &kernel, &user)) return std::nullopt;
    // FILETIME splits a 64-bit count into two halves; joined, two times compare as plain numbers.
    return (static_cast<ULONGLONG>(created.dwHighDateTime) << 32) | created.dwLowDateTime;
}

// Gives nothing when the process cannot be opened, for instance because it has ended since the
// snapshot.
std::optional<ULONGLONG> CreationTimeOf(DWORD pid) {
    const UniqueHandle process(OpenProcess(PROCESS_QUERY_LIMITED_INFORMATION, FALSE, pid));
    if (!process.Valid()) return std::nullopt;
    return CreationTime(process.Get());
}

}  // namespace

std::unordered_set<unsigned long> RunningFamilyOf(void* program, unsigned long programId) {
    const std::optional<ULONGLONG> programCreated = CreationTime(program);
    std::unordered_multimap<DWORD, DWORD> children;
    bool programRuns = false;
    const UniqueHandle snapshot(CreateToolhelp32Snapshot(TH32CS_SNAPPROCESS, 0));
    if (snapshot.Get() != INVALID_HANDLE_VALUE) {
        PROCESSENTRY32 entry{};
        // Process32First fails unless dwSize is set beforehand.
        entry.dwSize = sizeof entry;
        for (BOOL more = Process32First(snapshot.Get(), &entry); more;
             more = Process32Next(snapshot.Get(), &entry)) {
            if (entry.th32ProcessID == programId) programRuns = true;
            // A process listed as its own parent is not indexed as its own child.
            if (entry.th32ParentProcessID != entry.th32ProcessID) {
                children.emplace(entry.th32ParentProcessID, entry.th32ProcessID);
            }
        }
    }
    // Children are looked for also under an ended program, whose id its children still name.
    std::unordered_set<unsigned long> family;
    std::vector<DWORD> parents{static_cast<DWORD>(programId)};
    if (programRuns) family.insert(programId);
    while (!parents.empty()) {
        const DWORD parent = parents.back();
        parents.pop_back();
        const auto [first, last] = children.equal_range(parent);
        for (auto child = first; child != last; ++child) {
            // Visiting each id once ends the walk even if reused ids make the parent links run in
            // a circle.
            if (family.count(child->second) != 0) continue;
            const std::optional<ULONGLONG> created = CreationTimeOf(child->second);
            // The comparison is with the program, not the direct parent. If the program was
            // created at 1000, a child from 900 is dropped and not searched further, while one
            // from 1000 or later stays. When either time is unknown, the child is kept.
            if (programCreated && created && *created < *programCreated) continue;
            family.insert(child->second);
            parents.push_back(child->second);
        }
    }
    return family;
}

}  // namespace zorvi::platform
