#include "editor/win32/file_dialog.h"

#include <commdlg.h>

#include <algorithm>
#include <vector>

namespace zorvi::editor::win32 {

namespace {

// Room for any path the system can hand back; a longer suggestion gets room of its own.
constexpr std::size_t kPathRoom = 32768;

}  // namespace

std::string SystemFilter(const std::string& filter) {
    if (filter.empty()) return {};
    std::string result = filter;
    std::replace(result.begin(), result.end(), '|', '\0');
    result.push_back('\0');
    result.push_back('\0');
    return result;
}

bool RunFileDialog(HWND owner, TFileDialog& dialog, bool save) {
    std::vector<char> path(std::max(kPathRoom, dialog.FileName.size() + 1), '\0');
    std::copy(dialog.FileName.begin(), dialog.FileName.end(), path.begin());
    const std::string filter = SystemFilter(dialog.Filter);

    OPENFILENAMEA request{};
    request.lStructSize = sizeof request;
    request.hwndOwner = owner;
    request.lpstrFilter = filter.empty() ? nullptr : filter.c_str();
    request.nFilterIndex = 1;
    request.lpstrFile = path.data();
    request.nMaxFile = static_cast<DWORD>(path.size());
    request.lpstrInitialDir = dialog.InitialDir.empty() ? nullptr : dialog.InitialDir.c_str();
    request.lpstrDefExt = dialog.DefaultExt.empty() ? nullptr : dialog.DefaultExt.c_str();
    // No check that the file exists and no question before replacing one: opening a new name
    // gives an empty list, and saving onto a list writes into it.
    request.Flags = OFN_EXPLORER | OFN_HIDEREADONLY | OFN_ENABLESIZING;

    const BOOL chosen = save ? GetSaveFileNameA(&request) : GetOpenFileNameA(&request);
    if (!chosen) return false;
    dialog.FileName = path.data();
    return true;
}

}  // namespace zorvi::editor::win32
