#include <QCheckBox>
#include <QFontMetrics>
#include <QFrame>
#include <QGridLayout>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QToolButton>
#include <QVBoxLayout>

#include <string>

#include "editor/qt/bands.h"
#include "editor/qt/two_line_label.h"
#include "editor/qt/up_down_edit.h"
#include "editor/qt/window_state_tips.h"

namespace zorvi::editor::qt {

namespace {

using list_format::ListEntry;
using list_format::RowOf;

QLabel* Label(TLabel& label, QWidget* parent) {
    auto* widget = new QLabel(parent);
    Bind(label, widget);
    return widget;
}

QLineEdit* Edit(TEdit& edit, const ActionGuard& guard, QWidget* parent) {
    auto* widget = new QLineEdit(parent);
    Bind(edit, widget, guard);
    return widget;
}

// The widest number that a key's field takes, with its grouping, and a digit more as the pauses'
// fields have.
std::string WidestNumber(const list_format::KeyRow& row) {
    const std::string digits = std::to_string(list_format::TypedMost(row));
    std::string grouped;
    for (std::size_t i = 0; i < digits.size(); ++i) {
        if (i > 0 && (digits.size() - i) % 3 == 0) grouped += ',';
        grouped += digits[i];
    }
    return grouped + "0";
}

// Wide enough for the largest number that the key's field takes, and a little more.
UpDownEdit* NumberEdit(TUpDown& upDown, const list_format::KeyRow& row, const ActionGuard& guard,
                       QWidget* parent) {
    auto* widget = new UpDownEdit(parent);
    Bind(upDown, widget, guard);
    const QFontMetrics metrics(widget->font());
    widget->setFixedWidth(metrics.horizontalAdvance(QString::fromStdString(WidestNumber(row))) +
                          32);
    return widget;
}

QGroupBox* RadioGroup(TRadioGroup& group, const ActionGuard& guard, QWidget* parent,
                      const std::function<QStringList()>& itemTips = {}) {
    auto* widget = new QGroupBox(parent);
    Bind(group, widget, guard, itemTips);
    widget->layout()->setContentsMargins(8, 2, 8, 2);
    return widget;
}

// The parameters on the left; the two pauses, each a caption of two lines beside its number, on the
// right. The captions' column is as wide as the wider caption needs for two lines.
QLayout* ParametersAndPauses(TFormZorviEdit& form, const ActionGuard& guard, QWidget* band) {
    auto* parameters = new QVBoxLayout;
    parameters->setSpacing(2);
    parameters->addWidget(Label(form.LCommandLine, band));
    parameters->addWidget(Edit(form.ECommandLine, guard, band));
    parameters->addStretch(1);

    auto* pauses = new QGridLayout;
    pauses->setVerticalSpacing(2);
    const auto pause = [&](int row, TLabel& label, TUpDown& upDown,
                           const list_format::KeyRow& key) {
        auto* caption = new TwoLineLabel(band);
        Bind(label, caption);
        pauses->addWidget(caption, row, 0);
        pauses->addWidget(NumberEdit(upDown, key, guard, band), row, 1, Qt::AlignVCenter);
    };
    pause(0, form.LPauseBefore, form.UDPauseBefore, RowOf(&ListEntry::PauseBefore));
    pause(1, form.LPauseAfter, form.UDPauseAfter, RowOf(&ListEntry::PauseAfter));

    auto* row = new QHBoxLayout;
    row->setSpacing(12);
    row->addLayout(parameters, 3);
    row->addLayout(pauses, 2);
    return row;
}

// A caption of two lines that asks for no more width than they need: the wider width that a
// wrapping label asks for would widen the whole window.
class NarrowTwoLineLabel : public TwoLineLabel {
public:
    using TwoLineLabel::TwoLineLabel;
    QSize sizeHint() const override { return minimumSizeHint(); }
};

// The free memory on the left; on the right the wait's longest time, a caption of two lines beside
// its number, under the pauses, so that the wait's group below has the row's width for its four
// choices.
QLayout* FreeMemoryRow(TFormZorviEdit& form, const ActionGuard& guard, QWidget* band) {
    QLabel* free = Label(form.LFree, band);
    free->setAlignment(Qt::AlignRight | Qt::AlignVCenter);
    auto* row = new QHBoxLayout;
    row->addWidget(free);
    row->addWidget(NumberEdit(form.UDFreeMegs, RowOf(&ListEntry::FreeMem), guard, band));
    // On one line where the window's width leaves the room, else on two: it does not widen the
    // window.
    auto* megs = new NarrowTwoLineLabel(band);
    Bind(form.LFreeMegs, megs);
    row->addWidget(megs, 1);
    auto* caption = new NarrowTwoLineLabel(band);
    Bind(form.LWaitTimeout, caption);
    row->addWidget(caption);
    row->addWidget(NumberEdit(form.UDWaitTimeout, RowOf(&ListEntry::WaitTimeout), guard, band), 0,
                   Qt::AlignVCenter);
    return row;
}

// The wait's group, and beside it the button of the entry's keys that have no room here.
QLayout* WaitRow(TFormZorviEdit& form, const ActionGuard& guard, QWidget* band) {
    auto* more = new QPushButton(band);
    more->setAutoDefault(false);
    Bind(form.BMore, more, guard);
    auto* row = new QHBoxLayout;
    row->setSpacing(8);
    row->addWidget(RadioGroup(form.RGWait, guard, band), 1);
    row->addWidget(more, 0, Qt::AlignVCenter);
    return row;
}

// A key that has no place of its own on the panel: one row below the others, its caption before
// its field, as the free memory's row stands; a word's group and a flag's box take the row alone.
void AddKeyRow(const TFormZorviEdit::TKeyControls& key, const ActionGuard& guard, QWidget* band,
               QVBoxLayout* layout) {
    if (key.Group) {
        layout->addWidget(RadioGroup(*key.Group, guard, band));
        return;
    }
    if (key.Check) {
        auto* check = new QCheckBox(band);
        Bind(*key.Check, check, guard);
        layout->addWidget(check);
        return;
    }
    auto* row = new QHBoxLayout;
    auto* label = new QLabel(band);
    Bind(*static_cast<TLabel*>(key.Label), label);
    row->addWidget(label);
    if (key.UpDown) {
        row->addWidget(NumberEdit(*key.UpDown, *key.Row, guard, band));
        if (key.After) row->addWidget(Label(*key.After, band));
        row->addStretch(1);
    } else {
        row->addWidget(Edit(*key.Edit, guard, band), 1);
    }
    layout->addLayout(row);
}

}  // namespace

QWidget* BuildSettingsBand(TFormZorviEdit& form, const ActionGuard& guard, QWidget* parent) {
    auto* band = new QFrame(parent);
    band->setObjectName("PProperty");

    auto* browse = new QToolButton(band);
    browse->setFocusPolicy(Qt::StrongFocus);
    Bind(form.BBrowseFileName, browse, guard);
    QLineEdit* program = Edit(form.EFileName, guard, band);
    const int side = program->sizeHint().height();
    browse->setFixedSize(browse->minimumSizeHint().expandedTo(QSize(side, side)));

    // Program and folder edits end at the same place; the browse button stands after the first.
    auto* paths = new QGridLayout;
    paths->setHorizontalSpacing(2);
    paths->setVerticalSpacing(2);
    paths->addWidget(Label(form.LFileName, band), 0, 0);
    paths->addWidget(program, 1, 0);
    paths->addWidget(browse, 1, 1);
    paths->addWidget(Label(form.LDefDir, band), 2, 0);
    paths->addWidget(Edit(form.EDefDir, guard, band), 3, 0);

    auto* layout = new QVBoxLayout(band);
    layout->setContentsMargins(8, 2, 8, 6);
    layout->setSpacing(4);
    layout->addLayout(paths);
    layout->addLayout(ParametersAndPauses(form, guard, band));
    // The launcher puts the state on the window itself on Linux; each choice says how.
    const WindowReach reach = ReachHereAndNow();
    layout->addWidget(RadioGroup(form.RGWindowPosition, guard, band,
                                 [&form, reach] { return WindowStateTips(form.Texts, reach); }));
    layout->addWidget(RadioGroup(form.RGPriority, guard, band));
    layout->addLayout(FreeMemoryRow(form, guard, band));
    layout->addLayout(WaitRow(form, guard, band));
    for (const TFormZorviEdit::TKeyControls& key : form.AddedKeyControls()) {
        AddKeyRow(key, guard, band, layout);
    }
    layout->addStretch(1);
    return band;
}

}  // namespace zorvi::editor::qt
