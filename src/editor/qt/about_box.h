#pragma once
// The About box: the program's icon, and the name, the two read-only fields and the text that the
// form describes.

#include <QDialog>

#include "editor/window_description.h"

namespace zorvi::editor::qt {

class FormAbout : public QDialog {
public:
    FormAbout(const TAboutContent& about, QWidget* parent);
};

}  // namespace zorvi::editor::qt
