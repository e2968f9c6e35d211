#pragma once
// The one tooltip window of the main window, which shows each control's hint. Its texts are asked
// for when a tip shows (TTN_GETDISPINFO at the owner), so a language file's hints apply.

#include <windows.h>

namespace zorvi::editor::win32 {

// A tooltip owned by owner that never keeps the activation: when the system activates it (Wine
// does, for a tip that is showing when another program's window closes, such as the launcher's
// status window after Test), it hands the activation to its owner, which puts the focus back into
// the control that had it.
HWND CreateTooltipWindow(HWND owner, int maxTipWidth);

// Shows the owner's hint for tool while the pointer rests on it.
void AddTooltipTool(HWND tooltip, HWND owner, HWND tool);

}  // namespace zorvi::editor::win32
