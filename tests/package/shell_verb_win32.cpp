// Asks the shell to carry out a verb on a file, as Explorer does on a double-click or a context
// menu, and tells which program the file association started:
//   zorvi_shell_verb VERB FILE --until-exit|--until-window MILLISECONDS
// Prints "program: <path of the started program>", then "exit code: N" once it has ended, or
// "window: <title>" once it shows a visible top-level window (the program is then ended).
// Exit code 0 when that happened in time; otherwise 1 with the reason on the standard error.
#include <windows.h>

#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <string>

namespace {

struct WindowSearch {
    DWORD processId = 0;
    std::string title;
    bool found = false;
};

BOOL CALLBACK LookAtWindow(HWND window, LPARAM data) {
    auto* search = reinterpret_cast<WindowSearch*>(data);
    DWORD owner = 0;
    GetWindowThreadProcessId(window, &owner);
    if (owner != search->processId || !IsWindowVisible(window) || GetWindow(window, GW_OWNER)) {
        return TRUE;
    }
    char title[256] = {};
    GetWindowTextA(window, title, sizeof title);
    search->title = title;
    search->found = true;
    return FALSE;
}

int Fail(const char* what, HANDLE process) {
    std::fprintf(stderr, "%s\n", what);
    if (process) TerminateProcess(process, 1);
    return 1;
}

}  // namespace

int main(int argc, char** argv) {
    if (argc != 5) {
        std::fprintf(stderr, "usage: zorvi_shell_verb VERB FILE --until-exit|--until-window MS\n");
        return 2;
    }
    const bool untilWindow = std::strcmp(argv[3], "--until-window") == 0;
    const DWORD timeout = static_cast<DWORD>(std::strtoul(argv[4], nullptr, 10));

    SHELLEXECUTEINFOA info{};
    info.cbSize = sizeof info;
    info.fMask = SEE_MASK_NOCLOSEPROCESS | SEE_MASK_FLAG_NO_UI | SEE_MASK_NOASYNC;
    info.lpVerb = argv[1];
    info.lpFile = argv[2];
    info.nShow = SW_SHOWNORMAL;
    if (!ShellExecuteExA(&info)) {
        std::fprintf(stderr, "ShellExecuteExA failed: error %lu\n", GetLastError());
        return 1;
    }
    if (!info.hProcess) return Fail("the shell started no process", nullptr);

    char image[MAX_PATH * 2] = {};
    DWORD size = sizeof image;
    if (!QueryFullProcessImageNameA(info.hProcess, 0, image, &size)) {
        return Fail("the started program's path cannot be read", info.hProcess);
    }
    std::printf("program: %s\n", image);
    std::fflush(stdout);

    if (!untilWindow) {
        if (WaitForSingleObject(info.hProcess, timeout) != WAIT_OBJECT_0) {
            return Fail("the program did not end in time", info.hProcess);
        }
        DWORD code = 0;
        GetExitCodeProcess(info.hProcess, &code);
        std::printf("exit code: %lu\n", code);
        return 0;
    }

    WindowSearch search;
    search.processId = GetProcessId(info.hProcess);
    for (DWORD waited = 0; waited <= timeout; waited += 50) {
        EnumWindows(LookAtWindow, reinterpret_cast<LPARAM>(&search));
        if (search.found) {
            std::printf("window: %s\n", search.title.c_str());
            TerminateProcess(info.hProcess, 0);
            return 0;
        }
        if (WaitForSingleObject(info.hProcess, 50) == WAIT_OBJECT_0) {
            return Fail("the program ended without a window", nullptr);
        }
    }
    return Fail("the program showed no window in time", info.hProcess);
}
