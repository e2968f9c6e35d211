/*
 * Draws a finished timeline drawing and shows the tooltip of the shape under the mouse. SetDrawing
 * keeps only a pointer, so the drawing must outlive its use here, until another or null is set. It
 * also fixes the widget's size to the drawing's, which lets paintEvent and the tooltip lookup use
 * the drawing's coordinates without scaling. Shapes are painted in their stored order, so later
 * ones cover earlier ones.
 */
#include "editor/qt/timeline_view.h"

#include <QHelpEvent>
#include <QPainter>
#include <QPainterPath>
#include <QPolygonF>
#include <QToolTip>

namespace zorvi::editor::qt {

namespace {

QColor ColorOf(timeline::Rgb color) { return QColor(color.r, color.g, color.b); }

// Pen and brush are set anew for each shape, so nothing carries over from the one before. Text
// gets no brush, as its fill colour serves as the pen instead.
void Paint(QPainter& painter, const timeline::Shape& shape, const QFont& font) {
    using timeline::ShapeKind;
    painter.setPen(shape.stroked ? QPen(ColorOf(shape.stroke), shape.strokeWidth) : Qt::NoPen);
    painter.setBrush(shape.filled && shape.kind != ShapeKind::Text ? QBrush(ColorOf(shape.fill))
                                                                   : Qt::NoBrush);
    switch (shape.kind) {
        case ShapeKind::Rect:
            painter.drawRect(QRectF(shape.x, shape.y, shape.width, shape.height));
            break;
        case ShapeKind::Line:
        case ShapeKind::Polyline: {
            QPolygonF points;
            for (const auto& [x, y] : shape.points) points << QPointF(x, y);
            painter.drawPolyline(points);
            break;
        }
        case ShapeKind::Diamond: {
            // Here x and y are the centre, not the top left corner as for Rect, and width is the
            // whole diagonal. With x 100, y 50 and width 10, half is 5 and the corners are
            // (100,45), (105,50), (100,55) and (95,50).
            const double half = shape.width / 2;
            painter.drawPolygon(
                QPolygonF{QPointF(shape.x, shape.y - half), QPointF(shape.x + half, shape.y),
                          QPointF(shape.x, shape.y + half), QPointF(shape.x - half, shape.y)});
            break;
        }
        case ShapeKind::Text: {
            QFont textFont = font;
            textFont.setBold(shape.bold);
            painter.setFont(textFont);
            // drawText colours the letters with the pen, so this replaces the pen set above.
            painter.setPen(ColorOf(shape.fill));
            const QString text = QString::fromStdString(shape.text);
            double x = shape.x;
            // Moves the start left by half the text's width: centred on 200, a text 60 wide starts
            // at 170. It is measured in the bold or plain font it is drawn in; y is the baseline.
            if (shape.centred) x -= QFontMetricsF(textFont).horizontalAdvance(text) / 2;
            painter.drawText(QPointF(x, shape.y), text);
            break;
        }
    }
}

}  // namespace

TimelineView::TimelineView(QWidget* parent) : QWidget(parent) {
    setObjectName("TimelineView");
    setMouseTracking(true);
    setFocusPolicy(Qt::NoFocus);
}

void TimelineView::SetDrawing(const timeline::TimelineDrawing* drawing) {
    drawing_ = drawing;
    // Null leaves the size as it was; the repaint then shows an empty white area.
    if (drawing_) {
        // Adding 0.5 before the cast rounds to the nearest pixel: 959.6 becomes 960 and 959.4
        // becomes 959.
        setFixedSize(static_cast<int>(drawing_->width + 0.5),
                     static_cast<int>(drawing_->height + 0.5));
    }
    update();
}

QSize TimelineView::sizeHint() const {
    if (!drawing_) return {960, 200};
    return {static_cast<int>(drawing_->width + 0.5), static_cast<int>(drawing_->height + 0.5)};
}

void TimelineView::paintEvent(QPaintEvent*) {
    QPainter painter(this);
    // Comes before the check for a drawing, so that a removed one is wiped out.
    painter.fillRect(rect(), Qt::white);
    if (!drawing_) return;
    painter.setRenderHint(QPainter::Antialiasing);
    QFont font("Sans Serif");
    // Sized in pixels, not points, so that text keeps its proportion to the shapes whatever the
    // screen's resolution; a fraction is dropped.
    font.setPixelSize(static_cast<int>(drawing_->fontSize));
    for (const timeline::Shape& shape : drawing_->shapes) Paint(painter, shape, font);
}

bool TimelineView::event(QEvent* event) {
    // Without a drawing the event goes on to QWidget, as ShapeAt needs one to search.
    if (event->type() == QEvent::ToolTip && drawing_) {
        const auto* help = static_cast<QHelpEvent*>(event);
        if (const timeline::Shape* shape =
                timeline::ShapeAt(*drawing_, help->pos().x(), help->pos().y())) {
            QToolTip::showText(help->globalPos(), QString::fromStdString(shape->tooltip), this);
        } else {
            // Between shapes, a tip still showing from the last shape is taken away. The event is
            // marked ignored, yet true is returned because it has been dealt with here.
            QToolTip::hideText();
            event->ignore();
        }
        return true;
    }
    return QWidget::event(event);
}

}  // namespace zorvi::editor::qt
