#pragma once
// A radio button of a group laid out in one row. Left and Right move the group's choice as Qt has
// them do; Up and Down, which find no button above or below in a row, move it too, to the previous
// and the next item, as in a group of the Win32 editor.

#include <QRadioButton>

namespace zorvi::editor::qt {

class RowRadioButton : public QRadioButton {
public:
    using QRadioButton::QRadioButton;

protected:
    void keyPressEvent(QKeyEvent* event) override;
};

}  // namespace zorvi::editor::qt
