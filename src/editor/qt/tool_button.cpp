#include "editor/qt/tool_button.h"

#include <QMouseEvent>

namespace zorvi::editor::qt {

ToolButton::ToolButton(QWidget* parent) : QToolButton(parent) {
    setFocusPolicy(Qt::NoFocus);
    setAutoRaise(true);
    // A right click belongs to the button, not to the tool bar's menu.
    setContextMenuPolicy(Qt::PreventContextMenu);
    connect(this, &QToolButton::clicked, this, [this] {
        if (OnRelease) OnRelease(TMouseButton::Left);
    });
}

// QToolButton itself takes only the left button; the right and middle ones are followed here, with
// the pressed look, and count when released over the button.
void ToolButton::mousePressEvent(QMouseEvent* event) {
    const Qt::MouseButton button = event->button();
    if (button == Qt::RightButton || button == Qt::MiddleButton) {
        if (!isEnabled()) return;
        pressed_ = button;
        setDown(true);
        event->accept();
        return;
    }
    QToolButton::mousePressEvent(event);
}

void ToolButton::mouseReleaseEvent(QMouseEvent* event) {
    if (pressed_ != Qt::NoButton && event->button() == pressed_) {
        const bool over = hitButton(event->position().toPoint());
        const TMouseButton released =
            pressed_ == Qt::RightButton ? TMouseButton::Right : TMouseButton::Middle;
        pressed_ = Qt::NoButton;
        setDown(false);
        event->accept();
        if (over && isEnabled() && OnRelease) OnRelease(released);
        return;
    }
    QToolButton::mouseReleaseEvent(event);
}

}  // namespace zorvi::editor::qt
