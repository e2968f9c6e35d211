#pragma once
// Ties each control of the editor's model to its Qt widget. The model's state is pushed into the
// widget with the widget's signals blocked (the control's OnMirror hook), and what the user does to
// the widget becomes the model's User* call, after which the widget is brought back in line with
// the model (a refused selection returns, a refused edit shows what the model holds). So every
// handler runs in the logic exactly as the headless tests run it.

#include <QStringList>
#include <functional>

#include "editor/controls.h"

class QAbstractButton;
class QAction;
class QButtonGroup;
class QCheckBox;
class QGroupBox;
class QLabel;
class QLineEdit;
class QListWidget;
class QMenu;

namespace zorvi::editor::qt {

class ToolButton;
class UpDownEdit;

// Runs one user action; an exception that escapes it is shown, and the editor goes on.
using ActionGuard = std::function<void(const std::function<void()>&)>;

void Bind(TLabel& label, QLabel* widget);
void Bind(TEdit& edit, QLineEdit* widget, const ActionGuard& guard);
// The up-down with its associated edit, as one widget.
void Bind(TUpDown& upDown, UpDownEdit* widget, const ActionGuard& guard);
void Bind(TCheckBox& checkBox, QCheckBox* widget, const ActionGuard& guard);
void Bind(TButton& button, QAbstractButton* widget, const ActionGuard& guard);
// The group's radio buttons are made from its items, in columns of one row.
// itemTips, when given, add a line of their own under the group's hint on each item; they are
// asked for at each mirror, so that a language file's words reach them.
void Bind(TRadioGroup& group, QGroupBox* widget, const ActionGuard& guard,
          const std::function<QStringList()>& itemTips = {});
void Bind(TListBox& listBox, QListWidget* widget, const ActionGuard& guard);
void Bind(TMenuItem& item, QAction* action, const ActionGuard& guard);
// A menu title: its click comes when the menu opens.
void Bind(TMenuItem& item, QMenu* menu, const ActionGuard& guard);
void Bind(TToolButton& button, ToolButton* widget, const ActionGuard& guard);

}  // namespace zorvi::editor::qt
