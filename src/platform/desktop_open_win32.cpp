#include "platform/desktop_open.h"

#include <windows.h>
#include <shellapi.h>

#include "platform/system_error_text_win32.h"
#include "platform/this_program.h"

namespace zorvi::platform {

ListOpening OpenLaunchList(const std::string& file, const std::string&) {
    const HINSTANCE result =
        ShellExecuteA(nullptr, "open", file.c_str(), nullptr, nullptr, SW_RESTORE);
    // ShellExecuteA reports success as a value above 32, and a failure as one of a few old codes;
    // the last error holds the reason for any of them.
    const INT_PTR code = reinterpret_cast<INT_PTR>(result);
    if (code > 32) return {};
    const DWORD error = GetLastError();
    if (code == SE_ERR_NOASSOC || error == ERROR_NO_ASSOCIATION)
        return {ListOpening::Outcome::NoProgramForLists, {}};
    return {ListOpening::Outcome::Failed,
            SystemErrorText(error ? error : static_cast<DWORD>(code))};
}

LoginLauncher FindLoginLauncher(const std::string& launcher) { return {launcher, {}}; }

std::string LauncherBesideThisProgram() {
    const std::string path = ThisProgramPath();
    if (path.empty()) return "Zorvi.exe";
    const std::size_t cut = path.find_last_of("\\/");
    return (cut == std::string::npos ? std::string() : path.substr(0, cut + 1)) + "Zorvi.exe";
}

}  // namespace zorvi::platform
