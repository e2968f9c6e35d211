#pragma once
// Alt with a letter belongs to the menus: an edit types nothing for it, as the Win32 editor's edits
// do, also when no menu caption marks that letter (a language file written without Alt marks).
// Qt's edits would type the letter, and the list would count as changed.

class QWidget;

namespace zorvi::editor::qt {

void LeaveAltLettersToMenus(QWidget* edit);

}  // namespace zorvi::editor::qt
