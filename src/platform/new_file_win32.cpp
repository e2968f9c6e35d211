/*
 * Creates a file under a name that must still be free and fills it with the given bytes.
 * CreateNewFile opens the handle, passes it to WriteAll, then closes it; system errors become
 * readable text through Failure. A name already in use is reported as Taken and leaves the error
 * text untouched, while a failed write or close is followed by deleting the partial file.
 */
#include "platform/new_file.h"

#include <windows.h>

#include <algorithm>

namespace zorvi::platform {
namespace {

std::string Failure(const char* call, const std::string& path, DWORD code) {
    char* text = nullptr;
    // With FORMAT_MESSAGE_ALLOCATE_BUFFER the system allocates the text and stores its address
    // through this argument, hence the cast; LocalFree has to release it.
    FormatMessageA(FORMAT_MESSAGE_ALLOCATE_BUFFER | FORMAT_MESSAGE_FROM_SYSTEM | FORMAT_MESSAGE_IGNORE_INSERTS,
                   nullptr, code, 0, reinterpret_cast<char*>(&text), 0, nullptr);
    std::string message = std::string(call) + "(" + path + "): ";
    if (text) {
        message += text;
        LocalFree(text);
        while (!message.empty() && (message.back() == '\n' || message.back() == '\r')) message.pop_back();
    } else {
        message += "error " + std::to_string(code);
    }
    return message;
}

bool WriteAll(HANDLE file, const std::string& bytes) {
    std::size_t done = 0;
    while (done < bytes.size()) {
        // WriteFile takes a 32-bit count, so 2.5 GiB goes out as 1, 1 and 0.5 GiB. Empty input
        // skips the loop and succeeds.
        const std::size_t chunk = std::min<std::size_t>(bytes.size() - done, 1u << 30);
        DWORD written = 0;
        if (!WriteFile(file, bytes.data() + done, static_cast<DWORD>(chunk), &written, nullptr)) return false;
        done += written;
    }
    return true;
}

}  // namespace

NewFileResult CreateNewFile(const std::string& path, const std::string& bytes, std::string& error) {
    // CREATE_NEW fails on any existing name; FILE_FLAG_OPEN_REPARSE_POINT keeps a planted link
    // from being followed on systems that would otherwise resolve it first.
    HANDLE file = CreateFileA(path.c_str(), GENERIC_WRITE, 0, nullptr, CREATE_NEW,
                              FILE_ATTRIBUTE_NORMAL | FILE_FLAG_OPEN_REPARSE_POINT, nullptr);
    if (file == INVALID_HANDLE_VALUE) {
        const DWORD code = GetLastError();
        // A folder of that name is refused with "access denied" rather than "exists".
        if (code == ERROR_FILE_EXISTS || code == ERROR_ALREADY_EXISTS ||
            (code == ERROR_ACCESS_DENIED && GetFileAttributesA(path.c_str()) != INVALID_FILE_ATTRIBUTES)) {
            return NewFileResult::Taken;
        }
        error = Failure("CreateFileA", path, code);
        return NewFileResult::Failed;
    }
    bool ok = WriteAll(file, bytes);
    // Read before CloseHandle and DeleteFileA, as either can replace the thread's last error.
    DWORD code = GetLastError();
    if (!CloseHandle(file) && ok) ok = false, code = GetLastError();
    if (!ok) {
        // The handle was opened without sharing, so the delete has to follow the close.
        DeleteFileA(path.c_str());
        error = Failure("WriteFile", path, code);
        return NewFileResult::Failed;
    }
    return NewFileResult::Created;
}

}  // namespace zorvi::platform
