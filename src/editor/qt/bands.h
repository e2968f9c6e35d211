#pragma once
// The two bands of the main window below its tool bar, with every control bound to the model.

#include "editor/form_zorvi_edit.h"
#include "editor/qt/control_binding.h"

class QWidget;

namespace zorvi::editor::qt {

// Panel1: "Invisible launching", the name edit and "Section disabled" on the left, then Up and
// Down, the section list, and the New, Delete and Test buttons.
QWidget* BuildSectionBand(TFormZorviEdit& form, const ActionGuard& guard, QWidget* parent);

// PProperty: program with its browse button, folder, parameters beside the two pauses, window
// position, priority, the memory to free, and the wait for the program with its timeout.
QWidget* BuildSettingsBand(TFormZorviEdit& form, const ActionGuard& guard, QWidget* parent);

}  // namespace zorvi::editor::qt
