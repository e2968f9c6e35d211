#pragma once
// The template of a dialog that makes its own controls, in pixels, at WM_INITDIALOG.

#include <windows.h>

#include <cstdint>
#include <string>
#include <vector>

#include "editor/win32/layout.h"

namespace zorvi::editor::win32 {

// A modal frame with a caption, the system menu and no controls, for DialogBoxIndirectParamA.
std::vector<std::uint16_t> EmptyDialogTemplate(const std::string& caption);

// A control of a dialog made in code, in the dialog's font.
HWND AddDialogChild(HWND box, HFONT font, const char* className, const std::string& text, int id,
                    Place place, DWORD style, DWORD exStyle = 0);

// The frame around a client area of this size, for the box's style.
SIZE FrameFor(HWND box, int clientWidth, int clientHeight);

// Gives a box made from the template a frame that the user can drag and a maximize button.
void MakeResizable(HWND box);

// The box with a client area of this size, centred on its owner as the dialog manager centres a
// DS_CENTER box, and kept within the work area.
void PlaceOnOwner(HWND box, int clientWidth, int clientHeight);

}  // namespace zorvi::editor::win32
