#pragma once
// The editor's pictures: from the desktop's icon theme where it has them, else our own.

#include <QIcon>

#include "editor/controls.h"

namespace zorvi::editor::qt {

// One of the editor's pictures; a null icon for Picture::None.
QIcon ImageListIcon(Picture picture);
QIcon ArrowUpIcon();
QIcon ArrowDownIcon();
QIcon ProgramIcon();

}  // namespace zorvi::editor::qt
