#pragma once
// File > Last runs in the Qt editor: the recorded runs of the list in a table, the chosen run's
// picture beneath it in a scrolled view, "Open as picture..." and Close.

#include <QDialog>

#include "editor/last_runs_view.h"

class QPushButton;
class QScrollArea;
class QTreeWidget;

namespace zorvi::editor::qt {

class TimelineView;

class FormLastRuns : public QDialog {
public:
    FormLastRuns(const TLastRunsView& view, QWidget* parent);
    // The run whose picture is shown.
    int CurrentRun() const;

private:
    void ShowRun(int run);

    const TLastRunsView& view_;
    QTreeWidget* runs_;
    QScrollArea* scroll_;
    TimelineView* picture_;
    QPushButton* save_;
};

}  // namespace zorvi::editor::qt
