#include "editor/win32/dialog_template.h"

#include <windows.h>

namespace zorvi::editor::win32 {

std::vector<std::uint16_t> EmptyDialogTemplate(const std::string& caption) {
    std::vector<std::uint16_t> words(sizeof(DLGTEMPLATE) / 2, 0);
    auto* header = reinterpret_cast<DLGTEMPLATE*>(words.data());
    header->style = WS_POPUP | WS_CAPTION | WS_SYSMENU | WS_MINIMIZEBOX | DS_MODALFRAME;
    header->cdit = 0;
    header->cx = 100;
    header->cy = 100;
    words.push_back(0);  // no menu
    words.push_back(0);  // the standard dialog class
    // The template spells its caption in UTF-16; the program's texts are in the ANSI code page.
    const int length = MultiByteToWideChar(CP_ACP, 0, caption.c_str(), -1, nullptr, 0);
    std::wstring wide(static_cast<std::size_t>(length > 0 ? length : 1), L'\0');
    MultiByteToWideChar(CP_ACP, 0, caption.c_str(), -1, wide.data(), length);
    for (wchar_t c : wide) {
        if (c == L'\0') break;
        words.push_back(static_cast<std::uint16_t>(c));
    }
    words.push_back(0);
    return words;
}

}  // namespace zorvi::editor::win32
