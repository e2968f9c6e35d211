/*
 * Builds the dialog from a TMoreChoice and later copies what the user entered back into one.
 * TickGroup turns each vector of ticks into widgets and records one Row per tick, in the vector's
 * order, in startWhen_ or onlyIf_. ReadChoice pairs those rows with the ticks again by index
 * alone, so the choice given to it must hold its ticks in the same order as the one the dialog was
 * made from. Until ReadChoice is called, edits live only in the widgets.
 */
#include "editor/qt/more_box.h"

#include <algorithm>

#include <QCheckBox>
#include <QDialogButtonBox>
#include <QGridLayout>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QVBoxLayout>

#include "editor/qt/dialog_buttons.h"

namespace zorvi::editor::qt {

namespace {

QString Q(const std::string& text) { return QString::fromStdString(text); }

// The part of an object name after its prefix. The fixed argument is joined on so that rows with
// the same head stay apart: head "session" with fixed argument "x11" gives "session_x11". A word
// without a row gives "unknown", so several such ticks would share one name.
std::string WordName(const TConditionTick& tick) {
    const list_format::ConditionWordRow* row = list_format::RowOfWord(tick.Word);
    if (!row) return "unknown";
    std::string name(row->head);
    if (!row->fixedArgument.empty()) name += "_" + std::string(row->fixedArgument);
    return name;
}

}  // namespace

// Names are built from the word, not the caption, so they stay the same when the captions change.
// A word that stands in both groups has the same names in both; a search then has to start at the
// group box to tell them apart.
QString FormMore::TickName(const TConditionTick& tick) { return Q("CB" + WordName(tick)); }
QString FormMore::FieldName(const TConditionTick& tick) { return Q("E" + WordName(tick)); }

namespace {

// A group of ticks, one a line; a field stands beside the tick of a word that takes a name.
QGroupBox* TickGroup(const std::string& title, const std::vector<TConditionTick>& ticks,
                     const QString& name, QWidget* parent, std::vector<FormMore::Row>& rows) {
    // Qt's parent chain owns all the widgets made here; the rows only point at them and are valid
    // as long as the dialog lives.
    auto* group = new QGroupBox(Q(title), parent);
    group->setObjectName(name);
    auto* grid = new QGridLayout(group);
    grid->setVerticalSpacing(2);
    grid->setColumnStretch(1, 1);
    int line = 0;
    for (const TConditionTick& tick : ticks) {
        auto* box = new QCheckBox(Q(tick.Caption), group);
        box->setObjectName(FormMore::TickName(tick));
        box->setChecked(tick.Ticked);
        QLineEdit* field = nullptr;
        if (tick.TakesArgument) {
            grid->addWidget(box, line, 0);
            field = new QLineEdit(Q(tick.Argument), group);
            field->setObjectName(FormMore::FieldName(tick));
            field->setMinimumWidth(field->fontMetrics().averageCharWidth() * 24);
            // Set by hand for the start, because toggled is sent only on a change and the box was
            // already ticked before the connection below exists.
            field->setEnabled(tick.Ticked);
            QObject::connect(box, &QCheckBox::toggled, field, &QWidget::setEnabled);
            grid->addWidget(field, line, 1);
        } else {
            // Spans both columns, so that a long caption without a field does not push the fields
            // of the other rows to the right.
            grid->addWidget(box, line, 0, 1, 2);
        }
        // A row is added for a tick without a field too, with a null field, because ReadRows
        // relies on row i belonging to tick i.
        rows.push_back({box, field});
        ++line;
    }
    return group;
}

void ReadRows(const std::vector<FormMore::Row>& rows, std::vector<TConditionTick>& ticks) {
    // Stops at the shorter of the two, so ticks beyond the rows keep their values.
    for (std::size_t i = 0; i < rows.size() && i < ticks.size(); ++i) {
        ticks[i].Ticked = rows[i].tick->isChecked();
        // The text is taken even when the tick is clear, so a name typed before unticking is not
        // lost.
        if (rows[i].field) ticks[i].Argument = rows[i].field->text().toStdString();
    }
}

}  // namespace

FormMore::FormMore(const TMoreChoice& choice, QWidget* parent) : QDialog(parent) {
    setObjectName("FormMore");
    setWindowTitle(Q(choice.Caption));

    QGroupBox* startWhen =
        TickGroup(choice.StartWhenTitle, choice.StartWhen, "GBStartWhen", this, startWhen_);

    auto* timeoutLabel = new QLabel(Q(choice.TimeoutCaption), this);
    timeoutLabel->setObjectName("LStartTimeout");
    timeout_ = new QLineEdit(Q(choice.Timeout), this);
    timeout_->setObjectName("EStartTimeout");
    timeout_->setToolTip(Q(choice.TimeoutHint));
    timeoutLabel->setToolTip(Q(choice.TimeoutHint));
    timeoutLabel->setBuddy(timeout_);
    // The width is measured on a sample text in the field's own font; it does not limit what can
    // be typed.
    timeout_->setFixedWidth(timeout_->fontMetrics().horizontalAdvance("86,400,0000") + 16);
    auto* timeoutRow = new QHBoxLayout;
    timeoutRow->setContentsMargins(10, 0, 0, 0);
    timeoutRow->addWidget(timeoutLabel);
    timeoutRow->addWidget(timeout_);
    timeoutRow->addStretch(1);

    QGroupBox* onlyIf = TickGroup(choice.OnlyIfTitle, choice.OnlyIf, "GBOnlyIf", this, onlyIf_);

    QDialogButtonBox* buttons = OkCancelButtons(this, choice.OkCaption, choice.CancelCaption);

    // The fields of both groups start at one place.
    int tickColumn = 0;
    // Takes the widest tick that has a field, over both groups: widths of 90 and 120 give both
    // grids a first column of at least 120. Ticks without a field span the columns and do not
    // count. Both groups must have been filled by now.
    for (const auto* rows : {&startWhen_, &onlyIf_}) {
        for (const Row& row : *rows) {
            if (row.field) tickColumn = std::max(tickColumn, row.tick->sizeHint().width());
        }
    }
    for (QGroupBox* group : {startWhen, onlyIf}) {
        // The cast holds because TickGroup gives each of its groups a QGridLayout.
        static_cast<QGridLayout*>(group->layout())->setColumnMinimumWidth(0, tickColumn);
    }

    auto* layout = new QVBoxLayout(this);
    layout->addWidget(startWhen);
    layout->addLayout(timeoutRow);
    layout->addSpacing(4);
    layout->addWidget(onlyIf);
    layout->addWidget(buttons);
    // Holds the dialog at the size its contents ask for; the user cannot resize it.
    layout->setSizeConstraint(QLayout::SetFixedSize);

    // Each tick, then its field: the order in which the rows were made, checked once more here
    // because the grid's columns would otherwise not decide it.
    QWidget* previous = nullptr;
    // setTabOrder links two widgets at a time, so the last one is remembered; the first call only
    // records its widget.
    const auto chain = [&](QWidget* widget) {
        if (previous) setTabOrder(previous, widget);
        previous = widget;
    };
    for (const Row& row : startWhen_) {
        chain(row.tick);
        if (row.field) chain(row.field);
    }
    chain(timeout_);
    for (const Row& row : onlyIf_) {
        chain(row.tick);
        if (row.field) chain(row.field);
    }
    chain(buttons->button(QDialogButtonBox::Ok));
    chain(buttons->button(QDialogButtonBox::Cancel));
    // front() must not be called on an empty vector, and a choice may come without ticks to wait
    // for.
    if (!startWhen_.empty()) startWhen_.front().tick->setFocus();
}

// Overwrites only the ticks' states, their arguments and the timeout; captions and titles stay.
// The timeout is passed on as typed, without a check that it is a number.
void FormMore::ReadChoice(TMoreChoice& choice) const {
    ReadRows(startWhen_, choice.StartWhen);
    choice.Timeout = timeout_->text().toStdString();
    ReadRows(onlyIf_, choice.OnlyIf);
}

}  // namespace zorvi::editor::qt
