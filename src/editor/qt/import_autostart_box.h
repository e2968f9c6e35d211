#pragma once
// The choice of the autostart entries to import: a list of the entries with a tick each, the tick
// box that turns the imported entries off, OK and Cancel.

#include <QDialog>

#include "editor/autostart_choice.h"

class QCheckBox;
class QListWidget;

namespace zorvi::editor::qt {

class FormImportAutostart : public QDialog {
public:
    FormImportAutostart(const TAutostartChoice& choice, QWidget* parent);
    // The ticks as the user left them.
    void ReadChoice(TAutostartChoice& choice) const;

private:
    QListWidget* entries_;
    QCheckBox* turnOff_;
};

}  // namespace zorvi::editor::qt
