/*
 * Answers the machine questions through Win32 calls. Names and paths are compared without case,
 * one byte at a time. The program check walks one snapshot of the processes, leaves out this
 * process and other sessions, and compares each full image path with the wanted path, which is
 * made full first.
 */
#include "platform/machine_facts.h"

#include <windows.h>
#include <tlhelp32.h>

#include <algorithm>
#include <cctype>

#include "platform/unique_handle_win32.h"

namespace zorvi::platform {
namespace {

bool SameIgnoringCase(std::string_view a, std::string_view b) {
    return a.size() == b.size() &&
           std::equal(a.begin(), a.end(), b.begin(), [](unsigned char x, unsigned char y) {
               // The bytes are taken as unsigned char since tolower is undefined for negative
               // values, which bytes above 127 could otherwise be.
               return std::tolower(x) == std::tolower(y);
           });
}

std::string FullPath(const std::string& path) {
    char full[MAX_PATH * 4];
    const DWORD length = GetFullPathNameA(path.c_str(), sizeof full, full, nullptr);
    // When full is too small, the call returns the size it needs, so length must be below sizeof
    // full to be used.
    return length > 0 && length < sizeof full ? std::string(full, length) : path;
}

}  // namespace

PowerSource CurrentPowerSource() {
    SYSTEM_POWER_STATUS status{};
    if (!GetSystemPowerStatus(&status)) return PowerSource::Unknown;
    return PowerSourceOf(status.ACLineStatus, status.BatteryFlag);
}

std::string MachineName() {
    char name[MAX_COMPUTERNAME_LENGTH + 1] = {};
    // size goes in as the buffer's capacity and comes back as the name's length without its
    // terminator.
    DWORD size = sizeof name;
    if (!GetComputerNameA(name, &size)) return {};
    return std::string(name, size);
}

bool IsMachineName(std::string_view name, std::string_view machineName) {
    return !name.empty() && SameIgnoringCase(name, machineName);
}

bool PathExists(const std::string& path) {
    return !path.empty() && GetFileAttributesA(path.c_str()) != INVALID_FILE_ATTRIBUTES;
}

bool ProgramFileRuns(const std::string& path) {
    const std::string program = FullPath(path);
    DWORD ourSession = 0;
    if (!ProcessIdToSessionId(GetCurrentProcessId(), &ourSession)) return false;
    const UniqueHandle snapshot(CreateToolhelp32Snapshot(TH32CS_SNAPPROCESS, 0));
    if (!snapshot.Valid()) return false;
    PROCESSENTRY32 entry{};
    // Process32First fails unless dwSize is set beforehand.
    entry.dwSize = sizeof entry;
    for (BOOL more = Process32First(snapshot.Get(), &entry); more;
         more = Process32Next(snapshot.Get(), &entry)) {
        DWORD session = 0;
        if (entry.th32ProcessID == GetCurrentProcessId() ||
            !ProcessIdToSessionId(entry.th32ProcessID, &session) || session != ourSession) {
            continue;
        }
        const UniqueHandle process(
            OpenProcess(PROCESS_QUERY_LIMITED_INFORMATION, FALSE, entry.th32ProcessID));
        if (!process.Valid()) continue;
        char image[MAX_PATH * 4];
        // Set anew for each process, as the query overwrites it with the path's length.
        DWORD size = sizeof image;
        if (QueryFullProcessImageNameA(process.Get(), 0, image, &size) &&
            SameIgnoringCase(std::string_view(image, size), program)) {
            return true;
        }
    }
    return false;
}

}  // namespace zorvi::platform
