/*
 * Makes a dialog's OK and Cancel row from Qt's standard button box, whose accepted and rejected
 * signals end the dialog.
 */
#include "editor/qt/dialog_buttons.h"

#include <QDialog>
#include <QDialogButtonBox>
#include <QPushButton>

namespace zorvi::editor::qt {

QDialogButtonBox* OkCancelButtons(QDialog* dialog, const std::string& ok,
                                  const std::string& cancel) {
    // The dialog is the box's parent and deletes it; the caller still has to place it in a layout.
    auto* buttons = new QDialogButtonBox(QDialogButtonBox::Ok | QDialogButtonBox::Cancel, dialog);
    buttons->setObjectName("Buttons");
    buttons->button(QDialogButtonBox::Ok)->setObjectName("BOK");
    buttons->button(QDialogButtonBox::Cancel)->setObjectName("BCancel");
    // Replaces the captions that Qt gives its standard buttons.
    buttons->button(QDialogButtonBox::Ok)->setText(QString::fromStdString(ok));
    buttons->button(QDialogButtonBox::Cancel)->setText(QString::fromStdString(cancel));
    QObject::connect(buttons, &QDialogButtonBox::accepted, dialog, &QDialog::accept);
    QObject::connect(buttons, &QDialogButtonBox::rejected, dialog, &QDialog::reject);
    return buttons;
}

}  // namespace zorvi::editor::qt
