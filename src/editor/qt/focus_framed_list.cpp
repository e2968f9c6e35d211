/*
 * Draws a focus mark in a darkened highlight colour over the list's frame, right after the base
 * class has painted it.
 */
#include "editor/qt/focus_framed_list.h"

#include <QEvent>
#include <QPainter>

namespace zorvi::editor::qt {

bool FocusFramedList::event(QEvent* event) {
    const bool handled = QListWidget::event(event);
    if (event->type() == QEvent::Paint && hasFocus() && frameWidth() > 0) {
        QPainter painter(this);
        const QColor mark = palette().color(QPalette::Highlight).darker(125);
        painter.setPen(mark);
        // A one-pixel outline reaches one pixel past the rectangle's size, so without the -1 its
        // right and bottom edges would fall outside the widget.
        painter.drawRect(rect().adjusted(0, 0, -1, -1));
        if (frameWidth() > 1) {
            QColor soft = mark;
            soft.setAlpha(96);
            painter.setPen(soft);
            painter.drawRect(rect().adjusted(1, 1, -2, -2));
        }
    }
    return handled;
}

}  // namespace zorvi::editor::qt
