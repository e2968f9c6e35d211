/*
 * Measures a caption in the label's font and reports a minimum size at which it fits on two lines,
 * the height being what word wrapping needs at that width.
 */
#include "editor/qt/two_line_label.h"

#include <algorithm>
#include <cmath>

#include <QFontMetricsF>

namespace zorvi::editor::qt {

TwoLineLabel::TwoLineLabel(QWidget* parent) : QLabel(parent) { setWordWrap(true); }

QSize TwoLineLabel::minimumSizeHint() const {
    const QMargins margins = contentsMargins();
    const int width =
        TwoLineWidth(text(), font()) + 2 * margin() + margins.left() + margins.right();
    return {width, heightForWidth(width)};
}

int TwoLineWidth(const QString& text, const QFont& font) {
    const QFontMetricsF metrics(font);
    const QStringList words = text.split(' ', Qt::SkipEmptyParts);
    // The width on one line is the start, so a single word, which has no split to try, keeps its
    // full width.
    qreal least = metrics.horizontalAdvance(text);
    for (qsizetype split = 1; split < words.size(); ++split) {
        const qreal first = metrics.horizontalAdvance(words.first(split).join(' '));
        const qreal second = metrics.horizontalAdvance(words.sliced(split).join(' '));
        // The wider line decides: splits into 30 and 50 or 45 and 35 give 45.
        least = std::min(least, std::max(first, second));
    }
    // The text layout breaks lines on unrounded widths: a pixel more keeps it from breaking early.
    return static_cast<int>(std::ceil(least)) + 1;
}

}  // namespace zorvi::editor::qt
