/*
 * Lists the recorded runs in a table and draws the selected one beneath it. A change of the
 * current row leads through ShowRun to the picture, while the picture button passes the current
 * row's number to the view's callback. Row numbers serve as indexes into the view's runs, so the
 * table must keep their order. The view is held by reference and read by these handlers, so it
 * must outlive the dialog.
 */
#include "editor/qt/last_runs_box.h"

#include <QDialogButtonBox>
#include <QGuiApplication>
#include <QHeaderView>
#include <QPushButton>
#include <QScreen>
#include <QScrollArea>
#include <QSplitter>
#include <QTreeWidget>
#include <QVBoxLayout>

#include "editor/qt/timeline_view.h"

namespace zorvi::editor::qt {

namespace {
QString Q(const std::string& text) { return QString::fromStdString(text); }
}  // namespace

FormLastRuns::FormLastRuns(const TLastRunsView& view, QWidget* parent)
    : QDialog(parent), view_(view) {
    setObjectName("FormLastRuns");
    setWindowTitle(Q(view.Caption));
    setSizeGripEnabled(true);

    runs_ = new QTreeWidget(this);
    runs_->setObjectName("LVRuns");
    runs_->setRootIsDecorated(false);
    runs_->setUniformRowHeights(true);
    runs_->setAlternatingRowColors(true);
    runs_->setHeaderLabels({Q(view.WhenTitle), Q(view.LengthTitle), Q(view.ProblemsTitle)});
    for (const TLastRunsView::Run& run : view.Runs) {
        auto* item = new QTreeWidgetItem(runs_, {Q(run.When), Q(run.Length), Q(run.Problems)});
        item->setTextAlignment(1, Qt::AlignRight | Qt::AlignVCenter);
    }
    runs_->header()->setStretchLastSection(true);
    runs_->resizeColumnToContents(0);
    // Leaves 24 pixels of air beyond the widest text, which the column is otherwise fitted to
    // exactly.
    runs_->setColumnWidth(0, runs_->columnWidth(0) + 24);
    runs_->resizeColumnToContents(1);
    runs_->setColumnWidth(1, runs_->columnWidth(1) + 24);

    // Made without a parent because setWidget below hands it to the scroll area, which then owns
    // it.
    picture_ = new TimelineView;
    scroll_ = new QScrollArea(this);
    scroll_->setObjectName("SBPicture");
    scroll_->setWidget(picture_);
    scroll_->setBackgroundRole(QPalette::Base);
    // The picture scrolls with the keys when it has the focus.
    scroll_->setFocusPolicy(Qt::StrongFocus);

    auto* split = new QSplitter(Qt::Vertical, this);
    split->addWidget(runs_);
    split->addWidget(scroll_);
    // On resizing, the picture gets four parts of the extra height to the table's one.
    split->setStretchFactor(0, 1);
    split->setStretchFactor(1, 4);
    split->setChildrenCollapsible(false);

    auto* buttons = new QDialogButtonBox(this);
    save_ = buttons->addButton(Q(view.PictureCaption), QDialogButtonBox::ActionRole);
    save_->setObjectName("BOpenAsPicture");
    QPushButton* close = buttons->addButton(Q(view.CloseCaption), QDialogButtonBox::RejectRole);
    close->setObjectName("BClose");
    connect(buttons, &QDialogButtonBox::rejected, this, &QDialog::reject);
    connect(save_, &QPushButton::clicked, this, [this] {
        const int run = CurrentRun();
        // With no current row the number is -1, and the callback may be unset; the click then does
        // nothing.
        if (run >= 0 && view_.OpenAsPicture) view_.OpenAsPicture(static_cast<std::size_t>(run));
    });

    auto* layout = new QVBoxLayout(this);
    layout->addWidget(split, 1);
    layout->addWidget(buttons);

    // Connected only after the table is filled, so the handler runs for the selection made next
    // and for the user's later ones. A null item gives the index -1, which ShowRun ignores.
    connect(runs_, &QTreeWidget::currentItemChanged, this,
            [this](QTreeWidgetItem* item) { ShowRun(runs_->indexOfTopLevelItem(item)); });
    runs_->setCurrentItem(runs_->topLevelItem(0));
    ShowRun(0);
    setTabOrder(runs_, scroll_);
    setTabOrder(scroll_, save_);
    setTabOrder(save_, close);
    runs_->setFocus();

    // Wide enough for the whole picture where the screen allows it.
    QSize size(1000, 640);
    // At most nine tenths of the free screen area: 1024 by 600 available gives a dialog of 922 by
    // 540.
    if (const QScreen* screen = parent ? parent->screen() : QGuiApplication::primaryScreen()) {
        size = size.boundedTo(screen->availableSize() * 9 / 10);
    }
    resize(size);
    // The starting split is one fifth to four fifths, 128 and 512 at a height of 640; the stretch
    // factors only govern later resizing.
    split->setSizes({size.height() / 5, size.height() * 4 / 5});
}

int FormLastRuns::CurrentRun() const { return runs_->indexOfTopLevelItem(runs_->currentItem()); }

void FormLastRuns::ShowRun(int run) {
    if (run < 0 || run >= static_cast<int>(view_.Runs.size())) return;
    // Hands over a pointer into the view's own runs, so these must not be moved or removed while
    // the dialog is open.
    picture_->SetDrawing(&view_.Runs[static_cast<std::size_t>(run)].Drawing);
    // Returns to the top left corner, as the previous run's picture may have been scrolled.
    scroll_->ensureVisible(0, 0);
}

}  // namespace zorvi::editor::qt
