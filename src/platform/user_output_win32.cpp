#include "platform/user_output.h"

#include <windows.h>

namespace zorvi::platform {
namespace {

bool Usable(HANDLE handle) {
    return handle != nullptr && handle != INVALID_HANDLE_VALUE &&
           GetFileType(handle) != FILE_TYPE_UNKNOWN;
}

// The console of the parent, as cmd.exe has, which a program built without a console of its own
// may attach to; none when the parent has none.
HANDLE ParentConsole() {
    static const HANDLE console = [] {
        if (!AttachConsole(ATTACH_PARENT_PROCESS)) return INVALID_HANDLE_VALUE;
        return CreateFileA("CONOUT$", GENERIC_WRITE, FILE_SHARE_READ | FILE_SHARE_WRITE, nullptr,
                           OPEN_EXISTING, 0, nullptr);
    }();
    return console;
}

// The handle the caller set up (a pipe, a file, a console), else the parent's console.
HANDLE OutputHandle(DWORD which) {
    const HANDLE given = GetStdHandle(which);
    return Usable(given) ? given : ParentConsole();
}

// Lines end in "\r\n" on Windows, also in a pipe or a file.
std::string WithWindowsLineEnds(const std::string& text) {
    std::string converted;
    converted.reserve(text.size() + text.size() / 32);
    for (const char c : text) {
        if (c == '\n') converted.push_back('\r');
        converted.push_back(c);
    }
    return converted;
}

bool WriteTo(HANDLE handle, const std::string& text) {
    if (!Usable(handle)) return false;
    DWORD written = 0;
    return WriteFile(handle, text.data(), static_cast<DWORD>(text.size()), &written, nullptr) != 0;
}

}  // namespace

void WriteErrorLine(const std::string& text) {
    WriteTo(OutputHandle(STD_ERROR_HANDLE), "Zorvi: " + text + "\r\n");
}

void WriteOutputText(const std::string& text) {
    if (WriteTo(OutputHandle(STD_OUTPUT_HANDLE), WithWindowsLineEnds(text))) return;
    MessageBoxA(nullptr, text.c_str(), "Zorvi", MB_OK | MB_ICONINFORMATION);
}

}  // namespace zorvi::platform
