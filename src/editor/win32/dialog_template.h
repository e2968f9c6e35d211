#pragma once
// The template of a dialog that makes its own controls, in pixels, at WM_INITDIALOG.

#include <cstdint>
#include <string>
#include <vector>

namespace zorvi::editor::win32 {

// A modal frame with a caption, the system menu and no controls, for DialogBoxIndirectParamA.
std::vector<std::uint16_t> EmptyDialogTemplate(const std::string& caption);

}  // namespace zorvi::editor::win32
