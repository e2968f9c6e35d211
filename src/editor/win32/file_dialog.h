#pragma once
// The system's file-open and file-save dialogs, run with the settings of a TFileDialog.

#include <windows.h>

#include <string>

#include "editor/controls.h"

namespace zorvi::editor::win32 {

// "Zorvi files|*.zrv" as the dialogs take it: the parts separated and ended by zero characters,
// the whole ended by one more.
std::string SystemFilter(const std::string& filter);

// On OK the chosen path goes into dialog.FileName and the result is true.
bool RunFileDialog(HWND owner, TFileDialog& dialog, bool save);

}  // namespace zorvi::editor::win32
