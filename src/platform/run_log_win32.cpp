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
    FileLog(UniqueHandle file, bool stamped) : file_(std::move(file)), stamped_(stamped) {}

    // FILE_APPEND_DATA alone: every write goes to the end, also with other launchers writing.
    // A record's lines end as JSON lines do, with a line feed alone.
    void Write(const std::string& text, bool) override {
        const std::string line = stamped_ ? LocalTimeNow() + " zorvi[" +
                                                std::to_string(GetCurrentProcessId()) +
                                                "]: " + text + "\r\n"
                                          : text + "\n";
        DWORD written = 0;
        WriteFile(file_.Get(), line.data(), static_cast<DWORD>(line.size()), &written, nullptr);
    }

private:
    UniqueHandle file_;
    bool stamped_;
};

// A file on the disk at path, opened to append to; emptied first for a record. Not created anew
// over what is there: a name such as NUL or COM1 opens the device, which is then refused.
UniqueHandle OpenLogPlace(const std::string& path, bool emptied, std::string& error) {
    UniqueHandle file(CreateFileA(path.c_str(), FILE_APPEND_DATA | (emptied ? GENERIC_WRITE : 0),
                                  FILE_SHARE_READ | FILE_SHARE_WRITE, nullptr, OPEN_ALWAYS,
                                  FILE_ATTRIBUTE_NORMAL, nullptr));
    if (!file.Valid()) {
        error = SystemErrorText(GetLastError());
        return {};
    }
    // A pipe, a console or a device such as NUL or COM1 is no log.
    if (GetFileType(file.Get()) != FILE_TYPE_DISK) {
        error = "it is not a regular file";
        return {};
    }
    if (emptied && !SetEndOfFile(file.Get())) {
        error = SystemErrorText(GetLastError());
        return {};
    }
    return file;
}

}  // namespace

std::unique_ptr<RunLog> OpenRunLogFile(const std::string& path, std::string& error) {
    UniqueHandle file = OpenLogPlace(path, false, error);
    if (!file.Valid()) return nullptr;
    return std::make_unique<FileLog>(std::move(file), true);
}

std::unique_ptr<RunLog> OpenRunRecordFile(const std::string& path, std::string& error) {
    UniqueHandle file = OpenLogPlace(path, true, error);
    if (!file.Valid()) return nullptr;
    return std::make_unique<FileLog>(std::move(file), false);
}

std::unique_ptr<RunLog> OpenSystemRunLog() { return nullptr; }

}  // namespace zorvi::platform
