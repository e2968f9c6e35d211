#include "platform/run_log.h"

#include <windows.h>

#include <cstdio>

#include "platform/system_error_text_win32.h"
#include "platform/unique_handle_win32.h"

namespace zorvi::platform {
namespace {

std::string LocalTimeNow() {
    SYSTEMTIME now{};
    GetLocalTime(&now);
    char text[40];
    std::snprintf(text, sizeof text, "%04u-%02u-%02u %02u:%02u:%02u.%03u", now.wYear, now.wMonth,
                  now.wDay, now.wHour, now.wMinute, now.wSecond, now.wMilliseconds);
    return text;
}

class FileLog final : public RunLog {
public:
    explicit FileLog(UniqueHandle file) : file_(std::move(file)) {}

    // FILE_APPEND_DATA alone: every write goes to the end, also with other launchers writing.
    void Write(const std::string& text, bool) override {
        const std::string line = LocalTimeNow() + " zorvi[" +
                                 std::to_string(GetCurrentProcessId()) + "]: " + text + "\r\n";
        DWORD written = 0;
        WriteFile(file_.Get(), line.data(), static_cast<DWORD>(line.size()), &written, nullptr);
    }

private:
    UniqueHandle file_;
};

}  // namespace

std::unique_ptr<RunLog> OpenRunLogFile(const std::string& path, std::string& error) {
    UniqueHandle file(CreateFileA(path.c_str(), FILE_APPEND_DATA,
                                  FILE_SHARE_READ | FILE_SHARE_WRITE, nullptr, OPEN_ALWAYS,
                                  FILE_ATTRIBUTE_NORMAL, nullptr));
    if (!file.Valid()) {
        error = SystemErrorText(GetLastError());
        return nullptr;
    }
    // A pipe, a console or a device such as NUL or COM1 is no log.
    if (GetFileType(file.Get()) != FILE_TYPE_DISK) {
        error = "it is not a regular file";
        return nullptr;
    }
    return std::make_unique<FileLog>(std::move(file));
}

std::unique_ptr<RunLog> OpenSystemRunLog() { return nullptr; }

}  // namespace zorvi::platform
