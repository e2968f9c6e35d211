#include "platform/desktop_open.h"

#include <windows.h>
#include <shellapi.h>

namespace zorvi::platform {
namespace {

std::string SystemText(DWORD error) {
    char* text = nullptr;
    const DWORD length = FormatMessageA(
        FORMAT_MESSAGE_ALLOCATE_BUFFER | FORMAT_MESSAGE_FROM_SYSTEM | FORMAT_MESSAGE_IGNORE_INSERTS, nullptr,
        error, 0, reinterpret_cast<char*>(&text), 0, nullptr);
    std::string message = length ? std::string(text, length) : "error " + std::to_string(error);
    if (text) LocalFree(text);
    while (!message.empty() && (message.back() == '\n' || message.back() == '\r' || message.back() == ' ')) {
        message.pop_back();
    }
    return message;
}

}  // namespace

ListOpening OpenLaunchList(const std::string& file, const std::string&) {
    const HINSTANCE result = ShellExecuteA(nullptr, "open", file.c_str(), nullptr, nullptr, SW_RESTORE);
    // ShellExecuteA reports success as a value above 32, and a failure as one of a few old codes;
    // the last error holds the reason for any of them.
    const INT_PTR code = reinterpret_cast<INT_PTR>(result);
    if (code > 32) return {};
    const DWORD error = GetLastError();
    if (code == SE_ERR_NOASSOC || error == ERROR_NO_ASSOCIATION) return {ListOpening::Outcome::NoProgramForLists, {}};
    return {ListOpening::Outcome::Failed, SystemText(error ? error : static_cast<DWORD>(code))};
}

std::string LauncherBesideThisProgram() {
    std::string path(MAX_PATH, '\0');
    for (;;) {
        const DWORD length = GetModuleFileNameA(nullptr, path.data(), static_cast<DWORD>(path.size()));
        if (length == 0) return "Zorvi.exe";
        if (length < path.size()) {
            path.resize(length);
            break;
        }
        path.resize(path.size() * 2);
    }
    const std::size_t cut = path.find_last_of("\\/");
    return (cut == std::string::npos ? std::string() : path.substr(0, cut + 1)) + "Zorvi.exe";
}

}  // namespace zorvi::platform
