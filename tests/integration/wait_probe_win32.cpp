/*
 * Carries out the probe's requests through the Win32 API. ShowWindowFor creates and paints a
 * window, has WriteShown record it and pumps messages until its time is over. The other functions
 * keep no state between calls; both timed loops measure with GetTickCount64.
 */
#include <windows.h>

#include <string>
#include <vector>

#include "wait_probe.h"

namespace zorvi::wait_probe {

bool ShowWindowFor(const WindowRequest& request) {
    WNDCLASSA windowClass{};
    windowClass.lpfnWndProc = DefWindowProcA;
    windowClass.hInstance = GetModuleHandleA(nullptr);
    windowClass.lpszClassName = "ZorviWaitProbe";
    RegisterClassA(&windowClass);
    const HWND window =
        CreateWindowExA(0, "ZorviWaitProbe", "zorvi wait probe", WS_OVERLAPPEDWINDOW, 50, 50, 320,
                        200, nullptr, nullptr, windowClass.hInstance, nullptr);
    if (window == nullptr) return false;
    // The show command the launcher passed on, as a program's first window takes it.
    ShowWindow(window, SW_SHOWDEFAULT);
    // Sends the first WM_PAINT directly, so it is handled before the file reports the window as
    // shown.
    UpdateWindow(window);
    WriteShown(request.shownFile);
    const ULONGLONG end = GetTickCount64() + static_cast<ULONGLONG>(request.lifeMs);
    while (GetTickCount64() < end) {
        // PeekMessageA returns at once on an empty queue, where GetMessageA would wait past the
        // end time.
        MSG message;
        while (PeekMessageA(&message, nullptr, 0, 0, PM_REMOVE)) DispatchMessageA(&message);
        Sleep(20);
    }
    DestroyWindow(window);
    return true;
}

bool StartCopy(const char* self, const std::string& arguments) {
    // The quotes keep a path with blanks together as the copy's first argument.
    std::string line = std::string("\"") + self + "\" " + arguments;
    // CreateProcessA takes a pointer to non-const text, so the line is copied into a buffer with
    // its own terminating zero.
    std::vector<char> text(line.begin(), line.end());
    text.push_back('\0');
    STARTUPINFOA startup{};
    startup.cb = sizeof startup;
    PROCESS_INFORMATION process{};
    if (!CreateProcessA(nullptr, text.data(), nullptr, nullptr, FALSE, 0, nullptr, nullptr,
                        &startup, &process)) {
        return false;
    }
    // Closing the handles does not end the copy; it only gives up this process's hold on it.
    CloseHandle(process.hThread);
    CloseHandle(process.hProcess);
    return true;
}

void SleepMs(int milliseconds) { Sleep(static_cast<DWORD>(milliseconds)); }

long ProcessId() { return static_cast<long>(GetCurrentProcessId()); }

void LeaveSessionAfterParentEnds(long, int) {}

void WriteToDiskFor(const std::string& file, int milliseconds) {
    const HANDLE out = CreateFileA(file.c_str(), GENERIC_WRITE, 0, nullptr, CREATE_ALWAYS,
                                   FILE_ATTRIBUTE_NORMAL, nullptr);
    if (out == INVALID_HANDLE_VALUE) return;
    const std::vector<char> block(1 << 20, 'z');
    const ULONGLONG end = GetTickCount64() + static_cast<ULONGLONG>(milliseconds);
    for (int written = 0; GetTickCount64() < end; ++written) {
        DWORD count = 0;
        if (!WriteFile(out, block.data(), static_cast<DWORD>(block.size()), &count, nullptr)) break;
        FlushFileBuffers(out);
        // Rewinds after the 64th block, when written is 63, so the file grows to 64 MB at most.
        if (written % 64 == 63) SetFilePointer(out, 0, nullptr, FILE_BEGIN);
    }
    // The file was opened without sharing, so main can remove it only after this.
    CloseHandle(out);
}

}  // namespace zorvi::wait_probe
