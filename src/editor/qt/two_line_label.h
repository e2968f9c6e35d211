#pragma once
// A caption that wraps onto two lines at most: it is never narrower than the wider of the two
// lines that its words make when split where that width is least. A language file's longer
// caption widens its column instead of running onto a third line.

#include <QLabel>

namespace zorvi::editor::qt {

class TwoLineLabel : public QLabel {
public:
    explicit TwoLineLabel(QWidget* parent);

    QSize minimumSizeHint() const override;
};

// The least width at which text, split into two lines at one of its blanks, fits.
int TwoLineWidth(const QString& text, const QFont& font);

}  // namespace zorvi::editor::qt
