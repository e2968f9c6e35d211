/*
 * Builds the band in which a section is named, disabled, moved, picked from the list, created,
 * deleted and tested. Each widget is made with a Qt parent, joined to its control in the form by
 * Bind together with the shared guard, and then placed. The parts stand side by side in four
 * columns: settings, arrows, list and commands. The finished band belongs to the parent passed in,
 * so the caller need not delete it.
 */
#include <QCheckBox>
#include <QFrame>
#include <QHBoxLayout>
#include <QLineEdit>
#include <QPushButton>
#include <QSpacerItem>
#include <QToolButton>
#include <QVBoxLayout>

#include "editor/qt/bands.h"
#include "editor/qt/focus_framed_list.h"
#include "editor/qt/icons.h"

namespace zorvi::editor::qt {

namespace {

QToolButton* ArrowButton(TButton& button, const QIcon& icon, const ActionGuard& guard,
                         QWidget* parent) {
    auto* widget = new QToolButton(parent);
    widget->setIcon(icon);
    // A tool button takes focus only by Tab by default; this lets a click focus it too.
    widget->setFocusPolicy(Qt::StrongFocus);
    // At least 25 in each direction, taken separately: a hint of 22 by 30 gives 25 by 30.
    widget->setFixedSize(widget->minimumSizeHint().expandedTo(QSize(25, 25)));
    Bind(button, widget, guard);
    return widget;
}

QPushButton* CommandButton(TButton& button, const ActionGuard& guard, QWidget* parent) {
    auto* widget = new QPushButton(parent);
    // Keeps Return from pressing this button merely because it has the focus, should the band
    // stand in a dialog.
    widget->setAutoDefault(false);
    Bind(button, widget, guard);
    return widget;
}

// The framed "Invisible launching" box: a list-wide setting, set apart from the section's own.
QWidget* InvisibleFrame(TFormZorviEdit& form, const ActionGuard& guard, QWidget* parent) {
    auto* frame = new QFrame(parent);
    frame->setObjectName("Panel2");
    frame->setFrameStyle(QFrame::StyledPanel | QFrame::Sunken);
    auto* check = new QCheckBox(frame);
    Bind(form.CBInvisible, check, guard);
    auto* layout = new QHBoxLayout(frame);
    layout->setContentsMargins(6, 2, 6, 2);
    layout->addWidget(check);
    return frame;
}

}  // namespace

QWidget* BuildSectionBand(TFormZorviEdit& form, const ActionGuard& guard, QWidget* parent) {
    auto* band = new QFrame(parent);
    band->setObjectName("Panel1");

    auto* name = new QLineEdit(band);
    Bind(form.ESectionName, name, guard);
    auto* disabled = new QCheckBox(band);
    Bind(form.CBDisabled, disabled, guard);
    auto* left = new QVBoxLayout;
    left->setSpacing(2);
    left->addWidget(InvisibleFrame(form, guard, band));
    // This stretch and the one after the name share the spare height equally, so the name floats
    // midway between the frame at the top and the tick at the bottom.
    left->addStretch(1);
    left->addWidget(name);
    left->addStretch(1);
    left->addWidget(disabled);

    auto* arrows = new QVBoxLayout;
    arrows->addWidget(ArrowButton(form.BBUp, ArrowUpIcon(), guard, band));
    // Pushes the arrows apart, to the top and bottom of the band.
    arrows->addStretch(1);
    arrows->addWidget(ArrowButton(form.BBDown, ArrowDownIcon(), guard, band));

    auto* list = new FocusFramedList(band);
    Bind(form.LBSectionNames, list, guard);
    // A list view asks for a large area by default; this one takes what the band has left.
    list->setSizePolicy(QSizePolicy::Ignored, QSizePolicy::Ignored);
    // With an ignored size hint nothing else would keep the list from shrinking away, so this is
    // its floor.
    list->setMinimumSize(141, 73);

    auto* commands = new QVBoxLayout;
    commands->setSpacing(2);
    commands->addWidget(CommandButton(form.BNewSection, guard, band));
    commands->addWidget(CommandButton(form.BDeleteSection, guard, band));
    commands->addWidget(CommandButton(form.BTestSection, guard, band));
    // Spare height gathers below the buttons, which keeps them together at the top.
    commands->addStretch(1);
    // The designed width of the buttons, as a floor that longer captions may exceed.
    commands->addSpacerItem(new QSpacerItem(77, 0, QSizePolicy::Minimum, QSizePolicy::Minimum));

    auto* layout = new QHBoxLayout(band);
    layout->setContentsMargins(8, 4, 8, 4);
    layout->setSpacing(6);
    // The column is wrapped in a widget because a layout has no minimum width to set; its margins
    // are cleared below, since a widget's own layout would otherwise add the style's.
    auto* leftColumn = new QWidget(band);
    leftColumn->setLayout(left);
    left->setContentsMargins(0, 0, 0, 0);
    leftColumn->setMinimumWidth(173);
    layout->addWidget(leftColumn);
    layout->addLayout(arrows);
    // Only the list has a stretch factor, so it takes the extra width when the window grows.
    layout->addWidget(list, 1);
    layout->addLayout(commands);
    return band;
}

}  // namespace zorvi::editor::qt
