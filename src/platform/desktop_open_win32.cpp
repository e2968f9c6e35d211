#include "platform/desktop_open.h"

#include <windows.h>
#include <shellapi.h>

#include <utility>

#include "platform/system_error_text_win32.h"
#include "platform/this_program.h"
#include "platform/unique_handle_win32.h"

namespace zorvi::platform {
namespace {

using Handle = OwnedHandle<CloseKernelHandle>;

// Enough for every line a run of one entry can write; more is not kept.
constexpr DWORD kLongestReport = 64 * 1024;

// The launcher's process, and the file that caught its standard error (none when the shell
// started it).
class ProcessLauncherWatch : public LauncherWatch {
public:
    ProcessLauncherWatch(Handle process, Handle errorOutput)
        : process_(std::move(process)), errorOutput_(std::move(errorOutput)) {}

    bool Ended(LauncherReport& report) override {
        if (WaitForSingleObject(process_.Get(), 0) == WAIT_TIMEOUT) return false;
        DWORD code = 0;
        if (GetExitCodeProcess(process_.Get(), &code)) report.exitCode = static_cast<int>(code);
        report.errorOutput = ReadCaught();
        return true;
    }

private:
    std::string ReadCaught() const {
        if (!errorOutput_.Valid()) return {};
        std::string text(kLongestReport, '\0');
        OVERLAPPED fromStart{};
        DWORD got = 0;
        if (!ReadFile(errorOutput_.Get(), text.data(), kLongestReport, &got, &fromStart)) got = 0;
        text.resize(got);
        return text;
    }

    Handle process_;
    Handle errorOutput_;
};

bool IsFile(const std::string& path) {
    const DWORD attributes = GetFileAttributesA(path.c_str());
    return attributes != INVALID_FILE_ATTRIBUTES && !(attributes & FILE_ATTRIBUTE_DIRECTORY);
}

// A temporary file that goes when its last handle closes, handed to the launcher as its standard
// error; none when the system gives none.
Handle ReportFile() {
    char folder[MAX_PATH + 1] = {};
    char name[MAX_PATH + 1] = {};
    const DWORD length = GetTempPathA(sizeof folder, folder);
    if (length == 0 || length > MAX_PATH || !GetTempFileNameA(folder, "zte", 0, name)) return {};
    SECURITY_ATTRIBUTES inherited{sizeof inherited, nullptr, TRUE};
    Handle file(CreateFileA(
        name, GENERIC_READ | GENERIC_WRITE, FILE_SHARE_READ | FILE_SHARE_WRITE | FILE_SHARE_DELETE,
        &inherited, OPEN_EXISTING, FILE_ATTRIBUTE_TEMPORARY | FILE_FLAG_DELETE_ON_CLOSE, nullptr));
    if (!file.Valid()) DeleteFileA(name);
    return file;
}

// The launcher beside the editor, started directly, so that what it says can be caught.
ListOpening StartLauncher(const std::string& launcher, const std::string& file) {
    Handle errorOutput = ReportFile();
    STARTUPINFOA startup{};
    startup.cb = sizeof startup;
    startup.dwFlags = STARTF_USESHOWWINDOW;
    startup.wShowWindow = SW_RESTORE;
    if (errorOutput.Valid()) {
        startup.dwFlags |= STARTF_USESTDHANDLES;
        startup.hStdError = errorOutput.Get();
    }
    std::string commandLine = "\"" + launcher + "\" \"" + file + "\"";
    PROCESS_INFORMATION process{};
    const BOOL started =
        CreateProcessA(launcher.c_str(), commandLine.data(), nullptr, nullptr,
                       errorOutput.Valid() ? TRUE : FALSE, 0, nullptr, nullptr, &startup, &process);
    const DWORD error = GetLastError();
    // Only this launcher gets the file; a later one must not hold it open.
    if (errorOutput.Valid()) SetHandleInformation(errorOutput.Get(), HANDLE_FLAG_INHERIT, 0);
    if (!started)
        return {ListOpening::Outcome::Failed, launcher + ": " + SystemErrorText(error), {}};
    CloseHandle(process.hThread);
    ListOpening opening;
    opening.watch =
        std::make_shared<ProcessLauncherWatch>(Handle(process.hProcess), std::move(errorOutput));
    return opening;
}

// The shell's "open" verb: the file association names the program.
ListOpening OpenThroughAssociation(const std::string& file) {
    SHELLEXECUTEINFOA execute{};
    execute.cbSize = sizeof execute;
    execute.fMask = SEE_MASK_NOCLOSEPROCESS | SEE_MASK_FLAG_NO_UI;
    execute.lpVerb = "open";
    execute.lpFile = file.c_str();
    execute.nShow = SW_RESTORE;
    if (ShellExecuteExA(&execute)) {
        ListOpening opening;
        if (execute.hProcess) {
            opening.watch =
                std::make_shared<ProcessLauncherWatch>(Handle(execute.hProcess), Handle());
        }
        return opening;
    }
    // A failure comes as the last error, and as one of a few old codes in hInstApp.
    const DWORD error = GetLastError();
    const INT_PTR code = reinterpret_cast<INT_PTR>(execute.hInstApp);
    if (code == SE_ERR_NOASSOC || error == ERROR_NO_ASSOCIATION)
        return {ListOpening::Outcome::NoProgramForLists, {}, {}};
    return {ListOpening::Outcome::Failed,
            SystemErrorText(error ? error : static_cast<DWORD>(code)),
            {}};
}

}  // namespace

ListOpening OpenLaunchList(const std::string& file, const std::string& launcher) {
    if (!launcher.empty() && IsFile(launcher)) return StartLauncher(launcher, file);
    return OpenThroughAssociation(file);
}

LoginLauncher FindLoginLauncher(const std::string& launcher) { return {launcher, {}}; }

std::string LauncherBesideThisProgram() {
    const std::string path = ThisProgramPath();
    if (path.empty()) return "Zorvi.exe";
    const std::size_t cut = path.find_last_of("\\/");
    return (cut == std::string::npos ? std::string() : path.substr(0, cut + 1)) + "Zorvi.exe";
}

}  // namespace zorvi::platform
