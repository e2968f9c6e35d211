#include "editor/qt/alt_letters.h"

#include <QKeyEvent>
#include <QWidget>

namespace zorvi::editor::qt {

namespace {

class AltLetterFilter : public QObject {
public:
    using QObject::QObject;

protected:
    // The menu bar's shortcuts have had their turn before a key press arrives here. Ctrl+Alt is
    // left alone: some keyboards type characters with it.
    bool eventFilter(QObject*, QEvent* event) override {
        if (event->type() != QEvent::KeyPress) return false;
        const auto* key = static_cast<QKeyEvent*>(event);
        const Qt::KeyboardModifiers modifiers = key->modifiers();
        return (modifiers & Qt::AltModifier) && !(modifiers & Qt::ControlModifier) &&
               !key->text().isEmpty() && key->text().front().isPrint();
    }
};

}  // namespace

void LeaveAltLettersToMenus(QWidget* edit) { edit->installEventFilter(new AltLetterFilter(edit)); }

}  // namespace zorvi::editor::qt
