/*
 * Gathers the programs that Windows starts at login from the Run keys and the Startup folders, and
 * marks the current user's entries off in the registry. Both sources lead through MarkedOff and
 * AddProgram, which sort an entry into the scan's programs or, with a reason, into its skipped
 * ones. The place and entry name stored there are what TurnOffAutostartEntry later works from, so
 * the text built while reading and the text tested while turning off must stay alike. Shortcuts
 * are read through COM, which AutostartPrograms starts before it visits the folders.
 */
#include "system_settings/autostart_programs.h"

// clang-format off
#include <windows.h>
#include <objbase.h>
#include <shlobj.h>
#include <shobjidl.h>
// clang-format on

#include <algorithm>
#include <cstring>
#include <string_view>
#include <vector>

#include "autostart/login_entry.h"
#include "system_settings/run_key_win32.h"

namespace zorvi::system_settings {
namespace {

// Relative to a root key: entries are looked up under the root they belong to, but marks are
// written under HKEY_CURRENT_USER only.
constexpr const char* kApprovedRun =
    "Software\\Microsoft\\Windows\\CurrentVersion\\Explorer\\StartupApproved\\Run";
constexpr const char* kApprovedFolder =
    "Software\\Microsoft\\Windows\\CurrentVersion\\Explorer\\StartupApproved\\StartupFolder";

// Tells a missing path from a folder: both give false, so a folder named like a program is not
// taken for one.
bool IsFile(const std::string& path) {
    const DWORD attributes = GetFileAttributesA(path.c_str());
    return attributes != INVALID_FILE_ATTRIBUTES && (attributes & FILE_ATTRIBUTE_DIRECTORY) == 0;
}

// A program named without a folder is looked for as CreateProcess looks for it.
std::optional<std::string> FindProgram(const std::string& program) {
    if (program.find_first_of("\\/") != std::string::npos) {
        if (IsFile(program)) return program;
        if (IsFile(program + ".exe")) return program + ".exe";
        return std::nullopt;
    }
    char found[MAX_PATH];
    if (SearchPathA(nullptr, program.c_str(), ".exe", MAX_PATH, found, nullptr) == 0) {
        return std::nullopt;
    }
    return std::string(found);
}

// Replaces %NAME% parts by the environment's values; when the size cannot be found the text is
// returned unexpanded.
std::string Expanded(const std::string& text) {
    const DWORD size = ExpandEnvironmentStringsA(text.c_str(), nullptr, 0);
    if (size == 0) return text;
    std::string expanded(size, '\0');
    ExpandEnvironmentStringsA(text.c_str(), expanded.data(), size);
    // The size counts the terminating null, which must not stay inside the string.
    expanded.resize(size - 1);
    return expanded;
}

// Shared by Run values and shortcuts; params is kept as one unparsed string, so quotes within the
// arguments survive.
struct SplitCommand {
    std::string program;
    std::string params;
};

// A Run value's command line: the program in quotes, or unquoted up to the first blank after
// which a file of that name exists (as CreateProcess reads "C:\Program Files\app.exe -x").
SplitCommand Split(const std::string& command) {
    SplitCommand split;
    std::string_view text = command;
    while (!text.empty() && text.front() == ' ') text.remove_prefix(1);
    std::size_t programEnd = 0;
    if (!text.empty() && text.front() == '"') {
        // For "a b.exe" -x with its quotes, close is 8: the program is the 7 characters from 1,
        // and the rest starts at 9. Without a closing quote everything after the first one is the
        // program and no arguments remain.
        const std::size_t close = text.find('"', 1);
        split.program = std::string(
            text.substr(1, close == std::string_view::npos ? std::string_view::npos : close - 1));
        programEnd = close == std::string_view::npos ? text.size() : close + 1;
    } else {
        programEnd = text.find(' ');
        for (std::size_t blank = programEnd; blank != std::string_view::npos;
             blank = text.find(' ', blank + 1)) {
            if (FindProgram(std::string(text.substr(0, blank)))) programEnd = blank;
        }
        if (programEnd == std::string_view::npos) programEnd = text.size();
        split.program = std::string(text.substr(0, programEnd));
    }
    std::string_view rest = text.substr(programEnd);
    while (!rest.empty() && rest.front() == ' ') rest.remove_prefix(1);
    split.params = std::string(rest);
    return split;
}

// The system's startup settings keep, per entry, a binary value whose first byte is odd when the
// user has turned the entry off.
bool MarkedOff(HKEY root, const char* approvedKey, const std::string& name) {
    BYTE data[16] = {};
    DWORD size = sizeof data;
    // An entry without such a value, or with one of another type, counts as turned on. The 3 that
    // TurnOffAutostartEntry writes is odd and reads as off; a first byte of 2 reads as on.
    if (RegGetValueA(root, approvedKey, name.c_str(), RRF_RT_REG_BINARY, nullptr, data, &size) !=
            ERROR_SUCCESS ||
        size == 0) {
        return false;
    }
    return (data[0] & 1) != 0;
}

// The result becomes part of an entry's place, and TurnOffAutostartEntry recognises a Run value by
// that very prefix.
std::string RootName(HKEY root) {
    return root == HKEY_CURRENT_USER ? "HKEY_CURRENT_USER" : "HKEY_LOCAL_MACHINE";
}

// Puts the entry into exactly one of the scan's two lists. The launcher test comes first, so an
// entry that runs a launch list is skipped for that reason even when its program is missing.
void AddProgram(autostart::AutostartScan& scan, const std::string& name, const std::string& place,
                const SplitCommand& command, const std::string& directory, bool user,
                const std::string& entryName) {
    if (autostart::IsWindowsLauncher(command.program)) {
        scan.skipped.push_back({place, "it runs a launch list itself"});
        return;
    }
    const std::optional<std::string> program = FindProgram(command.program);
    if (!program) {
        scan.skipped.push_back({place, "its program " + command.program + " is not there"});
        return;
    }
    scan.programs.push_back({name, *program, directory, command.params, place, user, entryName});
}

// A key that cannot be opened adds nothing. The values are copied out before the key is closed,
// and the loop works on the copies.
void ReadRunValues(HKEY root, autostart::AutostartScan& scan) {
    HKEY key = nullptr;
    if (RegOpenKeyExA(root, kRunKey, 0, KEY_READ, &key) != ERROR_SUCCESS) return;
    const std::vector<RunValue> values = RunValues(key);
    RegCloseKey(key);
    for (const RunValue& value : values) {
        const std::string place = RootName(root) + "\\" + kRunKey + "\\" + value.name;
        if (MarkedOff(root, kApprovedRun, value.name)) {
            scan.skipped.push_back({place, "it is turned off in the startup settings"});
            continue;
        }
        // Expansion has to come before Split, which looks for existing files and would not find
        // one under a path that still holds %NAME%.
        const std::string command = value.expandable ? Expanded(value.command) : value.command;
        AddProgram(scan, value.name, place, Split(command), {}, root == HKEY_CURRENT_USER,
                   value.name);
    }
}

// IPersistFile::Load takes a wide path, while the paths here are in the ANSI code page.
std::wstring Wide(const std::string& text) {
    const int size = MultiByteToWideChar(CP_ACP, 0, text.c_str(), -1, nullptr, 0);
    // The length -1 makes the size include the terminating null. A failed conversion gives size 0;
    // the single null character then kept makes the result an empty string.
    std::wstring wide(static_cast<std::size_t>(size > 0 ? size : 1), L'\0');
    MultiByteToWideChar(CP_ACP, 0, text.c_str(), -1, wide.data(), size);
    wide.resize(wcslen(wide.c_str()));
    return wide;
}

// A shortcut's target, arguments and working folder, read with the shell's own IShellLink.
std::optional<SplitCommand> ReadShortcut(const std::string& path, std::string& directory) {
    // Needs COM initialised on this thread. Both interfaces are released on each path after they
    // were obtained, and directory is set only when a target was found.
    IShellLinkA* link = nullptr;
    if (FAILED(CoCreateInstance(CLSID_ShellLink, nullptr, CLSCTX_INPROC_SERVER, IID_IShellLinkA,
                                reinterpret_cast<void**>(&link)))) {
        return std::nullopt;
    }
    std::optional<SplitCommand> command;
    IPersistFile* file = nullptr;
    if (SUCCEEDED(link->QueryInterface(IID_IPersistFile, reinterpret_cast<void**>(&file)))) {
        if (SUCCEEDED(file->Load(Wide(path).c_str(), STGM_READ))) {
            char target[MAX_PATH] = {};
            char arguments[INFOTIPSIZE] = {};
            char folder[MAX_PATH] = {};
            // GetPath can succeed with an empty target, for a shortcut to something that is not a
            // file, so the text is tested too.
            if (SUCCEEDED(link->GetPath(target, MAX_PATH, nullptr, 0)) && target[0] != '\0') {
                link->GetArguments(arguments, INFOTIPSIZE);
                link->GetWorkingDirectory(folder, MAX_PATH);
                command = SplitCommand{target, arguments};
                directory = folder;
            }
        }
        file->Release();
    }
    link->Release();
    return command;
}

// folderId and approvedRoot must belong together: the user's folder with HKEY_CURRENT_USER, the
// common one with HKEY_LOCAL_MACHINE.
void ReadStartupFolder(int folderId, HKEY approvedRoot, autostart::AutostartScan& scan) {
    char folder[MAX_PATH];
    if (FAILED(SHGetFolderPathA(nullptr, folderId, nullptr, SHGFP_TYPE_CURRENT, folder))) return;
    std::vector<std::string> names;
    WIN32_FIND_DATAA found;
    const HANDLE search = FindFirstFileA((std::string(folder) + "\\*").c_str(), &found);
    if (search == INVALID_HANDLE_VALUE) return;
    do {
        if ((found.dwFileAttributes & FILE_ATTRIBUTE_DIRECTORY) == 0)
            names.push_back(found.cFileName);
    } while (FindNextFileA(search, &found));
    FindClose(search);
    // The search returns names in the file system's order; sorting gives the same order on any of
    // them.
    std::sort(names.begin(), names.end());

    const bool user = folderId == CSIDL_STARTUP;
    for (const std::string& name : names) {
        const std::string path = std::string(folder) + "\\" + name;
        const std::size_t dot = name.find_last_of('.');
        std::string extension = dot == std::string::npos ? std::string() : name.substr(dot);
        // File names keep the case they were given, so "Tool.LNK" has to match ".lnk" as well.
        for (char& c : extension) {
            if (c >= 'A' && c <= 'Z') c = static_cast<char>(c - 'A' + 'a');
        }
        if (extension != ".lnk" && extension != ".exe") continue;  // desktop.ini and the like
        // The mark is stored under the file name with its extension, which is why name and not
        // title is passed here and to AddProgram.
        if (MarkedOff(approvedRoot, kApprovedFolder, name)) {
            scan.skipped.push_back({path, "it is turned off in the startup settings"});
            continue;
        }
        // A name without a dot was passed over above, so dot is a real position: "Notes.lnk" gives
        // "Notes".
        const std::string title = name.substr(0, dot);
        if (extension == ".exe") {
            AddProgram(scan, title, path, {path, {}}, {}, user, name);
            continue;
        }
        std::string directory;
        const std::optional<SplitCommand> command = ReadShortcut(path, directory);
        if (!command) {
            scan.skipped.push_back({path, "its shortcut leads to no program"});
            continue;
        }
        AddProgram(scan, title, path, *command, directory, user, name);
    }
}

}  // namespace

TurnedOff TurnOffAutostartEntry(const autostart::AutostartProgram& entry) {
    TurnedOff result;
    if (!entry.userEntry) {
        result.error =
            "it starts for everyone who uses this computer, so only an administrator can turn "
            "it off (in Task Manager's Startup tab)";
        return result;
    }
    // Tests for a prefix: a Run value's place starts with the root and key that ReadRunValues put
    // there, while a Startup entry's place is a file path.
    const bool runValue = entry.file.rfind(std::string("HKEY_CURRENT_USER\\") + kRunKey, 0) == 0;
    // Off, and when it was turned off, as the startup settings write it.
    BYTE data[12] = {3};
    FILETIME now;
    GetSystemTimeAsFileTime(&now);
    // The 8-byte time fills bytes 4 to 11 of the 12; bytes 1 to 3 stay zero.
    std::memcpy(data + 4, &now, sizeof now);
    HKEY key = nullptr;
    // Creates the key if it does not exist yet and opens it otherwise, asking only for the right
    // to set values.
    const LONG opened =
        RegCreateKeyExA(HKEY_CURRENT_USER, runValue ? kApprovedRun : kApprovedFolder, 0, nullptr, 0,
                        KEY_SET_VALUE, nullptr, &key, nullptr);
    if (opened != ERROR_SUCCESS) {
        result.error = "the startup settings cannot be written";
        return result;
    }
    result.done = RegSetValueExA(key, entry.entryName.c_str(), 0, REG_BINARY, data, sizeof data) ==
                  ERROR_SUCCESS;
    RegCloseKey(key);
    if (!result.done) result.error = "the startup settings cannot be written";
    return result;
}

// The order of the calls is the order of the scan: Run values before Startup folders, and the
// user's before the machine's in both.
autostart::AutostartScan AutostartPrograms() {
    autostart::AutostartScan scan;
    ReadRunValues(HKEY_CURRENT_USER, scan);
    ReadRunValues(HKEY_LOCAL_MACHINE, scan);
    const HRESULT com = CoInitializeEx(nullptr, COINIT_APARTMENTTHREADED);
    ReadStartupFolder(CSIDL_STARTUP, HKEY_CURRENT_USER, scan);
    ReadStartupFolder(CSIDL_COMMON_STARTUP, HKEY_LOCAL_MACHINE, scan);
    // Only a successful CoInitializeEx, which includes finding COM already started in the same
    // mode, needs its matching call. When the thread already runs in another mode the call fails,
    // and COM is left to whoever started it.
    if (SUCCEEDED(com)) CoUninitialize();
    return scan;
}

}  // namespace zorvi::system_settings
