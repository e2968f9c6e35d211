#pragma once
// A tool bar button that reports the release of any mouse button over it, not only the left one's
// click: the Save button saves on a right or middle click too.

#include <functional>

#include <QToolButton>

#include "editor/controls.h"

namespace zorvi::editor::qt {

class ToolButton : public QToolButton {
public:
    explicit ToolButton(QWidget* parent);

    std::function<void(TMouseButton)> OnRelease;

protected:
    void mousePressEvent(QMouseEvent* event) override;
    void mouseReleaseEvent(QMouseEvent* event) override;

private:
    Qt::MouseButton pressed_ = Qt::NoButton;
};

}  // namespace zorvi::editor::qt
