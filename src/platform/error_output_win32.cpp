#include "platform/error_output.h"

#include <windows.h>

namespace zorvi::platform {
namespace {

bool Usable(HANDLE handle) {
    return handle != nullptr && handle != INVALID_HANDLE_VALUE &&
           GetFileType(handle) != FILE_TYPE_UNKNOWN;
}

// Standard error as the caller set it up (a pipe, a file, a console); else the console of the
// parent, as cmd.exe has, which a program built without a console of its own may attach to.
HANDLE ErrorHandle() {
    static const HANDLE handle = [] {
        const HANDLE given = GetStdHandle(STD_ERROR_HANDLE);
        if (Usable(given)) return given;
        if (!AttachConsole(ATTACH_PARENT_PROCESS)) return INVALID_HANDLE_VALUE;
        return CreateFileA("CONOUT$", GENERIC_WRITE, FILE_SHARE_READ | FILE_SHARE_WRITE, nullptr,
                           OPEN_EXISTING, 0, nullptr);
    }();
    return handle;
}

}  // namespace

void WriteErrorLine(const std::string& text) {
    const HANDLE handle = ErrorHandle();
    if (!Usable(handle)) return;
    const std::string line = "Zorvi: " + text + "\r\n";
    DWORD written = 0;
    WriteFile(handle, line.data(), static_cast<DWORD>(line.size()), &written, nullptr);
}

}  // namespace zorvi::platform
