#pragma once
// The More... dialog of an entry: a group of check boxes for what to wait for before it starts,
// the longest wait, a group for when it starts at all, OK and Cancel. A word that takes a name or
// path has its edit beside its check box, enabled while the box is ticked. Modal, made anew each
// time and as wide as its texts need.

#include <windows.h>

#include "editor/more_choice.h"

namespace zorvi::editor::win32 {

// On OK the ticks, names and timeout are in choice and the result is true; Cancel, Esc and the
// close box leave choice as it was.
bool ChooseMoreSettingsBox(HWND owner, HFONT font, TMoreChoice& choice);

}  // namespace zorvi::editor::win32
