/*
 * Compares and normalizes Windows paths held as narrow strings in the ANSI code page.
 * CanonicalPath widens the text, makes it absolute, asks for long names and narrows the result
 * again. A step that fails falls back to the best spelling reached so far, so the caller gets a
 * path rather than an error.
 */
#include "platform/file_system_style.h"

#include <windows.h>

#include <optional>

namespace zorvi::platform {
namespace {

std::wstring Wide(const std::string& text) {
    // The first call only measures. The length is passed explicitly, so no terminator is counted;
    // empty text measures 0 and gives an empty string.
    const int size =
        MultiByteToWideChar(CP_ACP, 0, text.data(), static_cast<int>(text.size()), nullptr, 0);
    std::wstring wide(static_cast<std::size_t>(size), L'\0');
    MultiByteToWideChar(CP_ACP, 0, text.data(), static_cast<int>(text.size()), wide.data(), size);
    return wide;
}

std::string Narrow(const std::wstring& wide) {
    const int size = WideCharToMultiByte(CP_ACP, 0, wide.data(), static_cast<int>(wide.size()),
                                         nullptr, 0, nullptr, nullptr);
    std::string text(static_cast<std::size_t>(size), '\0');
    WideCharToMultiByte(CP_ACP, 0, wide.data(), static_cast<int>(wide.size()), text.data(), size,
                        nullptr, nullptr);
    return text;
}

// Both calls say how much room they need when the buffer is too small.
template <typename Call>
std::optional<std::wstring> GrowingCall(Call call) {
    std::wstring buffer(MAX_PATH, L'\0');
    for (int attempt = 0; attempt < 3; ++attempt) {
        const DWORD length = call(buffer.data(), static_cast<DWORD>(buffer.size()));
        if (length == 0) return std::nullopt;
        // On success the length leaves out the terminator, so it is below the buffer's size;
        // otherwise it is the room needed, terminator included. A 300-character result first
        // returns 301 against MAX_PATH's 260, then 300 against 301.
        if (length < buffer.size()) {
            buffer.resize(length);
            return buffer;
        }
        buffer.assign(length, L'\0');
    }
    return std::nullopt;
}

std::optional<std::wstring> LongName(const std::wstring& path) {
    return GrowingCall(
        [&](wchar_t* buffer, DWORD size) { return GetLongPathNameW(path.c_str(), buffer, size); });
}

}  // namespace

char PathSeparator() { return '\\'; }

bool SamePath(const std::string& a, const std::string& b) {
    // A failed comparison returns 0, which counts as different.
    return CompareStringA(LOCALE_INVARIANT, NORM_IGNORECASE, a.c_str(), -1, b.c_str(), -1) ==
           CSTR_EQUAL;
}

std::string CanonicalPath(const std::string& path) {
    const std::wstring given = Wide(path);
    const std::optional<std::wstring> full = GrowingCall([&](wchar_t* buffer, DWORD size) {
        return GetFullPathNameW(given.c_str(), size, buffer, nullptr);
    });
    if (!full) return path;
    if (const std::optional<std::wstring> whole = LongName(*full)) return Narrow(*whole);
    // A missing file: its folder's long name, and the name as given.
    const std::size_t cut = full->find_last_of(L"\\/");
    if (cut == std::wstring::npos || cut == 0) return Narrow(*full);
    // A drive's root keeps its backslash: "C:" alone is the drive's current folder.
    const bool root = cut == 2 && (*full)[1] == L':';
    // For "C:\new.txt" cut is 2 and the folder stays "C:\", so no separator is added; for
    // "C:\Docs\new.txt" cut is 7 and "C:\Docs" gains one.
    if (std::optional<std::wstring> folder = LongName(full->substr(0, root ? cut + 1 : cut))) {
        if (folder->empty() || folder->back() != L'\\') *folder += L'\\';
        return Narrow(*folder + full->substr(cut + 1));
    }
    return Narrow(*full);
}

const char* ProgramFileFilter() { return "Programs (*.exe)|*.exe|All files|*.*"; }

}  // namespace zorvi::platform
