#pragma once
// A run's picture in the Qt editor: the shapes of a TimelineDrawing painted with QPainter, the
// same shapes that the SVG of zorvi --timeline holds, with their tooltips under the mouse.

#include <QWidget>

#include "timeline/timeline_drawing.h"

namespace zorvi::editor::qt {

class TimelineView : public QWidget {
public:
    explicit TimelineView(QWidget* parent = nullptr);
    void SetDrawing(const timeline::TimelineDrawing* drawing);
    QSize sizeHint() const override;

protected:
    void paintEvent(QPaintEvent* event) override;
    bool event(QEvent* event) override;

private:
    const timeline::TimelineDrawing* drawing_ = nullptr;
};

}  // namespace zorvi::editor::qt
