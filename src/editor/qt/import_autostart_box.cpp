/*
 * Shows the autostart entries as a checkable list and hands the user's ticks back on request. The
 * constructor only reads the choice and keeps no reference to it; ReadChoice later writes the
 * ticks into a choice that the caller passes. Rows and entries are matched by position alone, so
 * that choice must hold the same entries in the same order.
 */
#include "editor/qt/import_autostart_box.h"

#include <QCheckBox>
#include <QDialogButtonBox>
#include <QListWidget>
#include <QPushButton>
#include <QVBoxLayout>

#include "editor/qt/dialog_buttons.h"

namespace zorvi::editor::qt {

namespace {
QString Q(const std::string& text) { return QString::fromStdString(text); }
}  // namespace

FormImportAutostart::FormImportAutostart(const TAutostartChoice& choice, QWidget* parent)
    : QDialog(parent) {
    setObjectName("FormImportAutostart");
    setWindowTitle(Q(choice.Caption));

    entries_ = new QListWidget(this);
    entries_->setObjectName("LBEntries");
    entries_->setAlternatingRowColors(true);
    entries_->setSpacing(2);
    // Shortens a long line in its middle, so that the start of the program and the end of the
    // source stay readable.
    entries_->setTextElideMode(Qt::ElideMiddle);
    for (const TAutostartChoice::Entry& entry : choice.Entries) {
        // The name, and below it what runs and where the desktop keeps the entry.
        auto* item = new QListWidgetItem(
            Q(entry.Name) + "\n" + Q(entry.Program) + "  (" + Q(entry.Source) + ")", entries_);
        // These flags replace the item's default ones; the tick box itself appears once a check
        // state is set.
        item->setFlags(Qt::ItemIsEnabled | Qt::ItemIsSelectable | Qt::ItemIsUserCheckable);
        item->setCheckState(entry.Chosen ? Qt::Checked : Qt::Unchecked);
        item->setToolTip(Q(entry.Program) + "\n" + Q(entry.Source));
    }
    // Gives the arrow keys and the space bar a line to act on from the start; an empty list has
    // none.
    if (entries_->count() > 0) entries_->setCurrentRow(0);

    turnOff_ = new QCheckBox(Q(choice.TurnOffCaption), this);
    turnOff_->setObjectName("CBTurnOff");
    turnOff_->setChecked(choice.TurnOff);

    QDialogButtonBox* buttons = OkCancelButtons(this, choice.OkCaption, choice.CancelCaption);

    auto* layout = new QVBoxLayout(this);
    layout->addWidget(entries_, 1);
    layout->addWidget(turnOff_);
    layout->addWidget(buttons);

    setTabOrder(entries_, turnOff_);
    setTabOrder(turnOff_, buttons);
    entries_->setFocus();
    // 640 by 360 is the least starting size; a larger size hint wins in either direction.
    resize(QSize(640, 360).expandedTo(sizeHint()));
}

void FormImportAutostart::ReadChoice(TAutostartChoice& choice) const {
    // Stops at the shorter of the two, so a choice with fewer entries is not overrun and surplus
    // entries keep their state.
    for (int i = 0; i < entries_->count() && i < static_cast<int>(choice.Entries.size()); ++i) {
        choice.Entries[static_cast<std::size_t>(i)].Chosen =
            entries_->item(i)->checkState() == Qt::Checked;
    }
    choice.TurnOff = turnOff_->isChecked();
}

}  // namespace zorvi::editor::qt
