#pragma once
// OK and Cancel of the editor's dialogs, in the language's words, named for the tests ("BOK",
// "BCancel"), accepting and rejecting the dialog.

#include <string>

class QDialog;
class QDialogButtonBox;

namespace zorvi::editor::qt {

QDialogButtonBox* OkCancelButtons(QDialog* dialog, const std::string& ok,
                                  const std::string& cancel);

}  // namespace zorvi::editor::qt
