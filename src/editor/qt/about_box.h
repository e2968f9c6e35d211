#pragma once
// The About box: the program's icon, name and version, two read-only fields and a short text.

#include <QDialog>

namespace zorvi::editor::qt {

class FormAbout : public QDialog {
public:
    explicit FormAbout(QWidget* parent);
};

}  // namespace zorvi::editor::qt
