#pragma once
// An edit with up and down arrows, for the editor's number edits. The text stays free: anything
// may be typed, and the control model decides what it means, so text that is no number keeps the
// model's rules. The arrows, the Up and Down keys and the wheel report a step and change nothing
// themselves.

#include <functional>

#include <QAbstractSpinBox>

namespace zorvi::editor::qt {

class UpDownEdit : public QAbstractSpinBox {
public:
    explicit UpDownEdit(QWidget* parent);

    QLineEdit* Editor() const { return lineEdit(); }
    void SetArrowsEnabled(bool enabled);

    std::function<void(bool up)> OnStep;

protected:
    void stepBy(int steps) override;
    StepEnabled stepEnabled() const override;
    QValidator::State validate(QString& input, int& pos) const override;
    void fixup(QString& input) const override;

private:
    bool arrowsEnabled_ = true;
};

}  // namespace zorvi::editor::qt
