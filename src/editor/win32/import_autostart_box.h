#pragma once
// The choice of the autostart entries to import: a list view with a check box per entry, the check
// box that turns the imported entries off, OK and Cancel. Modal, made anew each time.

#include <windows.h>

#include "editor/autostart_choice.h"

namespace zorvi::editor::win32 {

// On OK the ticks are in choice and the result is true; Cancel, Esc and the close box leave
// choice as it was.
bool ChooseAutostartEntriesBox(HWND owner, HFONT font, TAutostartChoice& choice);

}  // namespace zorvi::editor::win32
