#include "editor/qt/up_down_edit.h"

#include <QLineEdit>

namespace zorvi::editor::qt {

UpDownEdit::UpDownEdit(QWidget* parent) : QAbstractSpinBox(parent) {
    setWrapping(false);
    setAccelerated(false);
    setCorrectionMode(QAbstractSpinBox::CorrectToPreviousValue);
}

void UpDownEdit::SetArrowsEnabled(bool enabled) {
    if (arrowsEnabled_ == enabled) return;
    arrowsEnabled_ = enabled;
    update();
}

// Page Up and Down ask for ten steps; like the arrows, each request moves one step.
void UpDownEdit::stepBy(int steps) {
    if (steps != 0 && OnStep) OnStep(steps > 0);
}

QAbstractSpinBox::StepEnabled UpDownEdit::stepEnabled() const {
    if (!arrowsEnabled_ || !isEnabled()) return StepNone;
    return StepUpEnabled | StepDownEnabled;
}

QValidator::State UpDownEdit::validate(QString&, int&) const { return QValidator::Acceptable; }

void UpDownEdit::fixup(QString&) const {}

}  // namespace zorvi::editor::qt
