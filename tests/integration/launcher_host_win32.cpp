/*
 * Starts the launcher with CreateProcess, on Windows or under Wine, and waits on a pipe whose
 * write end passes to the launcher and its programs. RunLauncher builds the command line, opens
 * the capture files, starts the process, closes its own copies of the handles it passed on, and
 * then looks at the pipe until it breaks or the deadline is over. The functions around it fit
 * paths, environment and expected priority classes to the system.
 */
#include <windows.h>

#include <chrono>

#include "launcher_host.h"
#include "support/temp_folder.h"

namespace zorvi::integration {

std::string HostPath(const std::string& buildPath) {
    // The build tree is a Linux path; Wine shows the Linux root as drive Z:.
    if (buildPath.empty() || buildPath.front() != '/') return buildPath;
    // For example, /build/probe becomes Z:\build\probe.
    std::string path = "Z:" + buildPath;
    for (char& c : path) {
        if (c == '/') c = '\\';
    }
    return path;
}

void SetEnvironment(const std::string& name, const std::string& value) {
    SetEnvironmentVariableA(name.c_str(), value.c_str());
}

namespace test_launcher_host_win32 {

HANDLE CreateCaptureFile(const std::string& path, SECURITY_ATTRIBUTES& inheritable) {
    return CreateFileA(path.c_str(), GENERIC_WRITE, FILE_SHARE_READ | FILE_SHARE_WRITE,
                       &inheritable, CREATE_ALWAYS, FILE_ATTRIBUTE_NORMAL, nullptr);
}

}  // namespace test_launcher_host_win32

using namespace test_launcher_host_win32;

LauncherRun RunLauncher(const std::string& launcher, const std::string& argument,
                        const std::string& directory, int timeoutMs,
                        const std::string& captureFolder, const std::vector<std::string>& options) {
    LauncherRun run;
    SECURITY_ATTRIBUTES inheritable{sizeof inheritable, nullptr, TRUE};
    HANDLE readEnd = nullptr;
    HANDLE writeEnd = nullptr;
    if (!CreatePipe(&readEnd, &writeEnd, &inheritable, 0)) return run;
    // One attribute made both ends inheritable; only the write end is meant for the child.
    SetHandleInformation(readEnd, HANDLE_FLAG_INHERIT, 0);

    std::string commandLine = "\"" + launcher + "\"";
    for (const std::string& option : options) {
        const bool blank = option.find(' ') != std::string::npos;
        // Options get quotes when they need them; the argument below goes on as it is, so a test
        // decides itself about quotes around a path.
        commandLine += blank ? " \"" + option + "\"" : " " + option;
    }
    if (!argument.empty()) commandLine += " " + argument;
    STARTUPINFOA startup{};
    startup.cb = sizeof startup;
    HANDLE output = INVALID_HANDLE_VALUE;
    HANDLE errors = INVALID_HANDLE_VALUE;
    if (!captureFolder.empty()) {
        output = CreateCaptureFile(captureFolder + "\\stdout.txt", inheritable);
        errors = CreateCaptureFile(captureFolder + "\\stderr.txt", inheritable);
        startup.dwFlags = STARTF_USESTDHANDLES;
        startup.hStdInput = nullptr;
        startup.hStdOutput = output;
        startup.hStdError = errors;
    }
    PROCESS_INFORMATION process{};
    // The TRUE passes on the inheritable handles, the pipe's write end among them.
    const BOOL started = CreateProcessA(launcher.c_str(), commandLine.data(), nullptr, nullptr,
                                        TRUE, 0, nullptr, directory.c_str(), &startup, &process);
    // As long as this process holds a write end the pipe cannot break, and the loop below would
    // run to its deadline.
    CloseHandle(writeEnd);
    if (output != INVALID_HANDLE_VALUE) CloseHandle(output);
    if (errors != INVALID_HANDLE_VALUE) CloseHandle(errors);
    if (!started) {
        CloseHandle(readEnd);
        return run;
    }

    const auto deadline = std::chrono::steady_clock::now() + std::chrono::milliseconds(timeoutMs);
    while (std::chrono::steady_clock::now() < deadline) {
        DWORD waiting = 0;
        // Peeking does not block. Once the last write end is closed it fails with
        // ERROR_BROKEN_PIPE, the wanted outcome; another error stops the wait with finished still
        // false.
        if (!PeekNamedPipe(readEnd, nullptr, 0, nullptr, &waiting, nullptr)) {
            run.finished = GetLastError() == ERROR_BROKEN_PIPE;
            break;
        }
        Sleep(20);
    }
    CloseHandle(readEnd);
    // Past the deadline the launcher alone is ended, with 99 as its exit code. The wait follows
    // because TerminateProcess can return before the process is gone.
    if (!run.finished) TerminateProcess(process.hProcess, 99);
    WaitForSingleObject(process.hProcess, INFINITE);
    DWORD exitCode = 0;
    GetExitCodeProcess(process.hProcess, &exitCode);
    run.exitCode = static_cast<int>(exitCode);
    CloseHandle(process.hThread);
    CloseHandle(process.hProcess);
    if (!captureFolder.empty()) {
        run.output = test::ReadBytes(captureFolder + "\\stdout.txt");
        run.errors = test::ReadBytes(captureFolder + "\\stderr.txt");
    }
    return run;
}

std::optional<LauncherRun> RunLauncherInRemovedDirectory(const std::string&, const std::string&,
                                                         int) {
    return std::nullopt;
}

std::optional<std::string> ExpectedPriority(const std::string& word) {
    // Wine's CreateProcess drops the priority class: every program starts in the normal class.
    if (GetProcAddress(GetModuleHandleA("ntdll.dll"), "wine_get_version") != nullptr) return {};
    if (word == "idle") return "class=0x40";
    if (word == "high") return "class=0x80";
    if (word == "real") return "class=0x100";
    // Whatever is not listed, Idle and an empty word included, counts as norm.
    return "class=0x20";
}

int StartSpacingMs() { return 700; }

}  // namespace zorvi::integration
