#pragma once
// A list box that shows when it has the keyboard focus: its frame takes the highlight colour, as
// a focused edit's frame does. The Fusion style draws no focus mark on a list's frame, and the
// faint one around the current line vanishes into the selection's colour.

#include <QListWidget>

namespace zorvi::editor::qt {

class FocusFramedList : public QListWidget {
public:
    using QListWidget::QListWidget;

protected:
    // The frame is painted on the list itself (the lines are painted on its viewport); the mark
    // goes over the frame once it is drawn.
    bool event(QEvent* event) override;
};

}  // namespace zorvi::editor::qt
