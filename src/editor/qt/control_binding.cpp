#include "editor/qt/control_binding.h"

#include <QAction>
#include <QButtonGroup>
#include <QCheckBox>
#include <QGridLayout>
#include <QGroupBox>
#include <QKeySequence>
#include <QLabel>
#include <QLineEdit>
#include <QListWidget>
#include <QMenu>
#include <QSignalBlocker>

#include "editor/language_table.h"
#include "editor/qt/alt_letters.h"
#include "editor/qt/icons.h"
#include "editor/qt/row_radio_button.h"
#include "editor/qt/tool_button.h"
#include "editor/qt/up_down_edit.h"

namespace zorvi::editor::qt {

namespace {

QString Q(const std::string& text) { return QString::fromStdString(text); }

void MirrorCommon(const TControl& control, QWidget* widget) {
    widget->setEnabled(control.Enabled());
    widget->setToolTip(Q(control.Hint()));
}

void MirrorText(const std::string& text, QLineEdit* widget) {
    const QString wanted = Q(text);
    if (widget->text() == wanted) return;
    const QSignalBlocker blocker(widget);
    widget->setText(wanted);
}

// Tab reaches a radio group once, on its chosen item (the first while none is chosen); the arrows
// move the choice within. Qt itself lets Tab stop on every button of a group until one of them
// has had the focus, and on that one from then on, whether it is chosen or not.
void MakeChoiceTheTabStop(const QButtonGroup& buttons) {
    QAbstractButton* stop = buttons.checkedButton();
    if (!stop) stop = buttons.button(0);
    for (QAbstractButton* radio : buttons.buttons()) {
        radio->setFocusPolicy(radio == stop ? Qt::StrongFocus : Qt::ClickFocus);
    }
}

// Installs the mirror, runs it once so the widget starts as the model is, and gives it back for
// the widget's own signal handlers.
Event Install(TControl& control, Event mirror) {
    control.OnMirror = mirror;
    mirror();
    return mirror;
}

}  // namespace

void Bind(TLabel& label, QLabel* widget) {
    widget->setObjectName(Q(label.Name()));
    Install(label, [&label, widget] {
        widget->setText(Q(label.Caption()));
        MirrorCommon(label, widget);
    });
}

void Bind(TEdit& edit, QLineEdit* widget, const ActionGuard& guard) {
    widget->setObjectName(Q(edit.Name()));
    LeaveAltLettersToMenus(widget);
    const Event mirror = Install(edit, [&edit, widget] {
        MirrorText(edit.Text(), widget);
        MirrorCommon(edit, widget);
    });
    QObject::connect(widget, &QLineEdit::textEdited, widget,
                     [&edit, guard, mirror](const QString& text) {
                         guard([&] { edit.UserEdit(text.toStdString()); });
                         mirror();
                     });
}

void Bind(TUpDown& upDown, UpDownEdit* widget, const ActionGuard& guard) {
    TEdit& edit = upDown.Associate();
    widget->setObjectName(Q(edit.Name()));
    LeaveAltLettersToMenus(widget);  // the focus widget, which hands keys to its edit
    const Event mirror = [&upDown, &edit, widget] {
        MirrorText(edit.Text(), widget->Editor());
        MirrorCommon(edit, widget);
        widget->SetArrowsEnabled(upDown.Enabled());
    };
    edit.OnMirror = mirror;
    Install(upDown, mirror);
    QObject::connect(widget->Editor(), &QLineEdit::textEdited, widget,
                     [&edit, guard, mirror](const QString& text) {
                         guard([&] { edit.UserEdit(text.toStdString()); });
                         mirror();
                     });
    widget->OnStep = [&upDown, guard, mirror](bool up) {
        guard([&] { up ? upDown.UserArrowUp() : upDown.UserArrowDown(); });
        mirror();
    };
}

void Bind(TCheckBox& checkBox, QCheckBox* widget, const ActionGuard& guard) {
    widget->setObjectName(Q(checkBox.Name()));
    const Event mirror = Install(checkBox, [&checkBox, widget] {
        const QSignalBlocker blocker(widget);
        widget->setText(Q(checkBox.Caption()));
        widget->setChecked(checkBox.Checked());
        MirrorCommon(checkBox, widget);
    });
    QObject::connect(widget, &QCheckBox::clicked, widget, [&checkBox, guard, mirror] {
        guard([&] { checkBox.UserClick(); });
        mirror();
    });
}

void Bind(TButton& button, QAbstractButton* widget, const ActionGuard& guard) {
    widget->setObjectName(Q(button.Name()));
    const Event mirror = Install(button, [&button, widget] {
        if (!button.Caption().empty()) widget->setText(Q(button.Caption()));
        MirrorCommon(button, widget);
    });
    QObject::connect(widget, &QAbstractButton::clicked, widget, [&button, guard, mirror] {
        guard([&] { button.UserClick(); });
        mirror();
    });
}

void Bind(TRadioGroup& group, QGroupBox* widget, const ActionGuard& guard,
          const std::function<QStringList()>& itemTips) {
    widget->setObjectName(Q(group.Name()));
    auto* buttons = new QButtonGroup(widget);
    auto* grid = new QGridLayout(widget);
    const int count = static_cast<int>(group.Items().size());
    for (int i = 0; i < count; ++i) {
        auto* radio = new RowRadioButton(widget);
        radio->setObjectName(Q(group.Name()) + QString::number(i));
        buttons->addButton(radio, i);
        grid->addWidget(radio, 0, i);
        grid->setColumnStretch(i, 1);
    }
    const Event mirror = Install(group, [&group, widget, buttons, itemTips] {
        const QSignalBlocker blocker(buttons);
        widget->setTitle(Q(group.Caption()));
        MirrorCommon(group, widget);
        const auto& items = group.Items();
        const QStringList tips = itemTips ? itemTips() : QStringList{};
        for (QAbstractButton* radio : buttons->buttons()) {
            const int id = buttons->id(radio);
            if (id < static_cast<int>(items.size())) radio->setText(Q(items[id]));
            QString tip = Q(group.Hint());
            if (id < tips.size()) tip += (tip.isEmpty() ? "" : "\n") + tips[id];
            radio->setToolTip(tip);
        }
        // No chosen item: an exclusive group cannot show that, so it lets go for a moment.
        if (QAbstractButton* chosen = buttons->button(group.ItemIndex())) {
            chosen->setChecked(true);
        } else if (QAbstractButton* checked = buttons->checkedButton()) {
            buttons->setExclusive(false);
            checked->setChecked(false);
            buttons->setExclusive(true);
        }
        MakeChoiceTheTabStop(*buttons);
    });
    QObject::connect(buttons, &QButtonGroup::idClicked, widget, [&group, guard, mirror](int id) {
        guard([&] { group.UserSelect(id); });
        mirror();
    });
}

void Bind(TListBox& listBox, QListWidget* widget, const ActionGuard& guard) {
    widget->setObjectName(Q(listBox.Name()));
    widget->setSelectionMode(QAbstractItemView::SingleSelection);
    const Event mirror = Install(listBox, [&listBox, widget] {
        const QSignalBlocker blocker(widget);
        const auto& items = listBox.Items();
        if (widget->count() != listBox.Count()) {
            widget->clear();
            for (const std::string& item : items) widget->addItem(Q(item));
        } else {
            for (int i = 0; i < listBox.Count(); ++i) {
                const QString text = Q(items[i]);
                if (widget->item(i)->text() != text) widget->item(i)->setText(text);
            }
        }
        widget->setCurrentRow(listBox.ItemIndex());
        MirrorCommon(listBox, widget);
    });
    QObject::connect(widget, &QListWidget::currentRowChanged, widget,
                     [&listBox, guard, mirror](int row) {
                         guard([&] { listBox.UserSelect(row); });
                         mirror();
                     });
    // A click beside the items clears the view's selection; the model keeps its own. A key moves
    // the current row first and selects it before it reports the new row: while the two differ,
    // currentRowChanged is still to come and decides.
    QObject::connect(widget, &QListWidget::itemSelectionChanged, widget,
                     [&listBox, widget, mirror] {
                         if (widget->currentRow() == listBox.ItemIndex()) mirror();
                     });
}

void Bind(TMenuItem& item, QAction* action, const ActionGuard& guard) {
    action->setObjectName(Q(item.Name()));
    action->setIcon(ImageListIcon(item.ImageIndex()));
    action->setShortcut(QKeySequence(Q(item.ShortCut())));
    // Qt turns a checkable action's mark over by itself on a click; the mirror after the click
    // puts back what the model says.
    action->setCheckable(item.Checkable());
    const Event mirror = Install(item, [&item, action] {
        action->setText(Q(item.Caption()));
        action->setEnabled(item.Enabled());
        action->setChecked(item.Checked());
    });
    QObject::connect(action, &QAction::triggered, action, [&item, guard, mirror] {
        guard([&] { item.UserClick(); });
        mirror();
    });
}

void Bind(TMenuItem& item, QMenu* menu, const ActionGuard& guard) {
    menu->setObjectName(Q(item.Name()));
    Install(item, [&item, menu] {
        menu->setTitle(Q(item.Caption()));
        menu->setEnabled(item.Enabled());
    });
    // Opening a menu clicks its title, so that the form can bring its items up to date first.
    QObject::connect(menu, &QMenu::aboutToShow, menu,
                     [&item, guard] { guard([&] { item.UserClick(); }); });
}

void Bind(TToolButton& button, ToolButton* widget, const ActionGuard& guard) {
    widget->setObjectName(Q(button.Name()));
    widget->setIcon(ImageListIcon(button.ImageIndex()));
    // The button's name is for screen readers only: a tool tip shows only a hint that is set. A
    // language file names the menu item first and then the button, so the name follows it here.
    const Event mirror = Install(button, [&button, widget] {
        if (button.Action()) {
            widget->setAccessibleName(Q(WithoutMnemonics(button.Action()->Caption())));
        }
        MirrorCommon(button, widget);
    });
    widget->OnRelease = [&button, guard, mirror](TMouseButton released) {
        guard([&] { button.UserClick(released); });
        mirror();
    };
}

}  // namespace zorvi::editor::qt
