#pragma once
// The editor's pictures: from the desktop's icon theme where it has them, else our own.

#include <QIcon>

namespace zorvi::editor::qt {

// A picture of the editor's image list by its index (0 New, 1 Open, 2 Save, 11 About,
// 12 Language file); a null icon for an index that shows none.
QIcon ImageListIcon(int index);
QIcon ArrowUpIcon();
QIcon ArrowDownIcon();
QIcon ProgramIcon();

}  // namespace zorvi::editor::qt
