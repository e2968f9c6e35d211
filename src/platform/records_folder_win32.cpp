/*
 * Works out where run records go, makes folders and lists them through the ANSI calls of the
 * Windows API. RunRecordsFolder only builds a path, MakeFolders makes a path's folders from the
 * top down, and FolderItems reads a single level and sorts it. They share no state. The first two
 * explain a failure in a string, while FolderItems returns an empty list when the search cannot
 * start.
 */
#include "platform/records_folder.h"

#include <windows.h>
#include <shlobj.h>

#include <algorithm>

#include "platform/system_error_text_win32.h"

namespace zorvi::platform {

std::optional<std::string> RunRecordsFolder(std::string& why) {
    char folder[MAX_PATH] = {};
    // CSIDL_FLAG_DONT_VERIFY asks for the path without a check that the folder exists.
    const HRESULT result = SHGetFolderPathA(nullptr, CSIDL_LOCAL_APPDATA | CSIDL_FLAG_DONT_VERIFY,
                                            nullptr, SHGFP_TYPE_CURRENT, folder);
    if (FAILED(result) || folder[0] == '\0') {
        why = "the user's local application data folder is not known";
        return std::nullopt;
    }
    return std::string(folder) + "\\Zorvi\\runs";
}

bool MakeFolders(const std::string& path, std::string& error) {
    std::size_t from = 0;
    // Past the drive ("C:\") or the server and share ("\\server\share\").
    if (path.rfind("\\\\", 0) == 0) {
        from = path.find('\\', 2);
        from = from == std::string::npos ? path.size() : path.find('\\', from + 1);
        if (from == std::string::npos) from = path.size();
    }
    while (from <= path.size()) {
        std::size_t slash = path.find_first_of("\\/", from);
        if (slash == std::string::npos) slash = path.size();
        const std::string made = path.substr(0, slash);
        from = slash + 1;
        // "C:\a\b" gives "C:", "C:\a" and "C:\a\b"; the bare drive is skipped, and so is a name
        // that ends in a backslash after a doubled or trailing one.
        if (made.empty() || made.back() == ':' || made.back() == '\\') continue;
        if (CreateDirectoryA(made.c_str(), nullptr)) continue;
        // Kept at once, because GetFileAttributesA below may replace the last error and the
        // message has to name the first failure.
        const DWORD code = GetLastError();
        if (code == ERROR_ALREADY_EXISTS || code == ERROR_ACCESS_DENIED) {
            // A folder that is there, or one above that this user may not make (C:\Users).
            const DWORD attributes = GetFileAttributesA(made.c_str());
            // A plain file of that name also yields ERROR_ALREADY_EXISTS; it fails this test and
            // ends in the error below.
            if (attributes != INVALID_FILE_ATTRIBUTES && (attributes & FILE_ATTRIBUTE_DIRECTORY)) {
                continue;
            }
        }
        error = "CreateDirectory " + made + ": " + SystemErrorText(code);
        return false;
    }
    return true;
}

std::vector<FolderItem> FolderItems(const std::string& path) {
    std::vector<FolderItem> items;
    WIN32_FIND_DATAA found{};
    const HANDLE search = FindFirstFileA((path + "\\*").c_str(), &found);
    if (search == INVALID_HANDLE_VALUE) return items;
    // FindFirstFileA has already filled found with the first entry, so the body runs before
    // FindNextFileA is asked.
    do {
        const std::string name = found.cFileName;
        if (name == "." || name == "..") continue;
        const bool folder = (found.dwFileAttributes & FILE_ATTRIBUTE_DIRECTORY) != 0;
        // Widened before the shift, as shifting a 32-bit value by 32 is undefined. A high part of
        // 1 and a low part of 0 make 4294967296 bytes.
        const std::uint64_t size =
            folder ? 0
                   : (static_cast<std::uint64_t>(found.nFileSizeHigh) << 32) | found.nFileSizeLow;
        items.push_back({name, folder, size});
    } while (FindNextFileA(search, &found));
    FindClose(search);
    std::sort(items.begin(), items.end(),
              [](const FolderItem& a, const FolderItem& b) { return a.name < b.name; });
    return items;
}

}  // namespace zorvi::platform
