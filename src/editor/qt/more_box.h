#pragma once
// The More... dialog of an entry: a group of ticks for what to wait for before it starts, the
// longest wait, a group of ticks for when it starts at all, OK and Cancel. A word that takes a
// name or path has its field beside its tick, enabled while the tick is set.

#include <QDialog>
#include <vector>

#include "editor/more_choice.h"

class QCheckBox;
class QLineEdit;

namespace zorvi::editor::qt {

class FormMore : public QDialog {
public:
    FormMore(const TMoreChoice& choice, QWidget* parent);
    // The ticks, names and timeout as the user left them.
    void ReadChoice(TMoreChoice& choice) const;

    // The object names of a word's tick and field: "CBidle", "CBsession_x11", "Ehost".
    static QString TickName(const TConditionTick& tick);
    static QString FieldName(const TConditionTick& tick);

    struct Row {
        QCheckBox* tick;
        QLineEdit* field;  // none for a word without a name
    };

private:
    std::vector<Row> startWhen_;
    std::vector<Row> onlyIf_;
    QLineEdit* timeout_;
};

}  // namespace zorvi::editor::qt
