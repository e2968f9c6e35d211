#include "platform/process.h"

#include <windows.h>

#include <vector>

#include "platform/command_line.h"
#include "platform/show_command.h"
#include "platform/system_error_text_win32.h"
#include "platform/unique_handle_win32.h"

namespace zorvi::platform {
namespace {

static_assert(ShowCommandFor(WindowState::Normal) == SW_RESTORE);
static_assert(ShowCommandFor(WindowState::Maximized) == SW_SHOWMAXIMIZED);
static_assert(ShowCommandFor(WindowState::Minimized) == SW_MINIMIZE);
static_assert(ShowCommandFor(WindowState::Hidden) == SW_HIDE);

DWORD PriorityClassFor(Priority priority) {
    switch (priority) {
        case Priority::Idle: return IDLE_PRIORITY_CLASS;
        case Priority::High: return HIGH_PRIORITY_CLASS;
        case Priority::Realtime: return REALTIME_PRIORITY_CLASS;
        case Priority::Normal: break;
    }
    return NORMAL_PRIORITY_CLASS;
}

bool IsFolder(const std::string& path) {
    const DWORD attributes = GetFileAttributesA(path.c_str());
    return attributes != INVALID_FILE_ATTRIBUTES && (attributes & FILE_ATTRIBUTE_DIRECTORY) != 0;
}

StartResult Failed(DWORD code, const ProcessStart& start) {
    StartResult result;
    result.systemText = SystemErrorText(code);
    const bool folderGone = start.directory && !IsFolder(*start.directory);
    switch (code) {
        case ERROR_DIRECTORY: result.failure = StartFailure::FolderNotFound; break;
        case ERROR_FILE_NOT_FOUND:
        case ERROR_PATH_NOT_FOUND:
        case ERROR_INVALID_NAME:
        case ERROR_BAD_PATHNAME:
            result.failure =
                folderGone ? StartFailure::FolderNotFound : StartFailure::ProgramNotFound;
            break;
        case ERROR_ACCESS_DENIED: result.failure = StartFailure::NotExecutable; break;
        case ERROR_BAD_EXE_FORMAT:
        case ERROR_EXE_MACHINE_TYPE_MISMATCH:
        case ERROR_BAD_FORMAT: result.failure = StartFailure::BadFormat; break;
        case ERROR_FILENAME_EXCED_RANGE: result.failure = StartFailure::CommandLineTooLong; break;
        default: result.failure = StartFailure::Other; break;
    }
    return result;
}

}  // namespace

StartResult StartProcess(const ProcessStart& start) {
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
    if (line.size() + 1 > kLongestCommandLine) return Failed(ERROR_FILENAME_EXCED_RANGE, start);
    std::vector<char> commandLine(line.begin(), line.end());
    commandLine.push_back('\0');

    PROCESS_INFORMATION process{};
    const BOOL started =
        CreateProcessA(start.program.c_str(), commandLine.data(), nullptr, nullptr, TRUE,
                       PriorityClassFor(start.priority), nullptr,
                       start.directory ? start.directory->c_str() : nullptr, &startup, &process);
    if (!started) return Failed(GetLastError(), start);
    const UniqueHandle thread(process.hThread);
    StartResult result;
    result.processId = static_cast<long>(process.dwProcessId);
    // Held while the caller keeps the result, for a wait on the program; closed with the last copy.
    result.hold =
        std::shared_ptr<void>(process.hProcess, [](void* handle) { CloseHandle(handle); });
    return result;
}

ProgramCheck CheckProgram(const ProcessStart& start) {
    ProgramCheck check;
    check.path = start.program;
    // CreateProcessA looks for a relative program in the launcher's current folder, and adds no
    // extension to it.
    const DWORD length = GetFullPathNameA(start.program.c_str(), 0, nullptr, nullptr);
    if (length > 0) {
        std::vector<char> full(length);
        if (GetFullPathNameA(start.program.c_str(), length, full.data(), nullptr) < length) {
            check.path = full.data();
        }
    }
    const DWORD attributes = GetFileAttributesA(check.path.c_str());
    if (start.directory && !IsFolder(*start.directory)) {
        check.problem = StartFailure::FolderNotFound;
    } else if (attributes == INVALID_FILE_ATTRIBUTES) {
        check.problem = GetLastError() == ERROR_ACCESS_DENIED ? StartFailure::NotExecutable
                                                              : StartFailure::ProgramNotFound;
    } else if (attributes & FILE_ATTRIBUTE_DIRECTORY) {
        check.problem = StartFailure::BadFormat;
    }
    return check;
}

}  // namespace zorvi::platform
