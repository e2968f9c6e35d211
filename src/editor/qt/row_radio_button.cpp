/*
 * Hands Up and Down to QRadioButton as Left and Right, so that Qt's own handling moves the choice;
 * other keys pass unchanged.
 */
#include "editor/qt/row_radio_button.h"

#include <QKeyEvent>

namespace zorvi::editor::qt {

void RowRadioButton::keyPressEvent(QKeyEvent* event) {
    const int key = event->key();
    if (key != Qt::Key_Up && key != Qt::Key_Down) {
        QRadioButton::keyPressEvent(event);
        return;
    }
    // Right to left, the previous item stands on the right, so Up becomes Right there and Down
    // becomes Left.
    const bool leftward = (key == Qt::Key_Up) != (layoutDirection() == Qt::RightToLeft);
    QKeyEvent along(event->type(), leftward ? Qt::Key_Left : Qt::Key_Right, event->modifiers(),
                    event->text(), event->isAutoRepeat(), static_cast<quint16>(event->count()));
    QRadioButton::keyPressEvent(&along);
    // Qt looks at the original event to see whether the key was used.
    event->setAccepted(along.isAccepted());
}

}  // namespace zorvi::editor::qt
