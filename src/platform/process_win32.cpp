#include "platform/process.h"

#include <windows.h>

#include <vector>

#include "platform/command_line.h"
#include "platform/unique_handle_win32.h"

namespace zorvi::platform {
namespace {

// A normal window is restored, not shown as the program last left it.
WORD ShowCommandFor(WindowState window) {
    switch (window) {
        case WindowState::Maximized: return SW_SHOWMAXIMIZED;
        case WindowState::Minimized: return SW_SHOWMINIMIZED;
        case WindowState::Hidden: return SW_HIDE;
        case WindowState::Normal: break;
    }
    return SW_RESTORE;
}

DWORD PriorityClassFor(Priority priority) {
    switch (priority) {
        case Priority::Idle: return IDLE_PRIORITY_CLASS;
        case Priority::High: return HIGH_PRIORITY_CLASS;
        case Priority::Realtime: return REALTIME_PRIORITY_CLASS;
        case Priority::Normal: break;
    }
    return NORMAL_PRIORITY_CLASS;
}

}  // namespace

bool StartProcess(const ProcessStart& start) {
    STARTUPINFOA startup{};
    startup.cb = sizeof startup;
    startup.dwFlags = STARTF_USESHOWWINDOW;
    startup.wShowWindow = ShowCommandFor(start.window);

    // CreateProcessA may write into the command line, so it gets a copy of its own.
    const std::string line = BuildCommandLine(start.program, start.params);
    // The system takes at most this many characters, its terminating zero included. A longer
    // line is refused here: passed on, it fails, or (under Wine) is cut silently and the program
    // starts with parameters it was not given.
    constexpr std::size_t kLongestCommandLine = 32767;
    if (line.size() + 1 > kLongestCommandLine) {
        SetLastError(ERROR_FILENAME_EXCED_RANGE);
        return false;
    }
    std::vector<char> commandLine(line.begin(), line.end());
    commandLine.push_back('\0');

    PROCESS_INFORMATION process{};
    const BOOL started =
        CreateProcessA(start.program.c_str(), commandLine.data(), nullptr, nullptr, TRUE,
                       PriorityClassFor(start.priority), nullptr,
                       start.directory ? start.directory->c_str() : nullptr, &startup, &process);
    if (!started) return false;
    // The program is not watched; holding its handles would only keep them open until the end.
    const UniqueHandle thread(process.hThread);
    const UniqueHandle program(process.hProcess);
    return true;
}

}  // namespace zorvi::platform
