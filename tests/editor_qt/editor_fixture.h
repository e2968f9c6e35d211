#pragma once
// A started editor for the window tests: a fresh folder for lists, the editor with its dialogs
// answered through the host's seam, and its widgets found by their names.

#include <memory>

#include <QByteArray>
#include <QString>
#include <QTemporaryDir>

#include "editor/qt/main_window.h"

namespace zorvi::editor::qt::test {

class EditorFixture {
protected:
    bool MakeFolder();
    void Close();

    // A started editor with its window shown and active; path empty starts without a list.
    QtEditor& Start(const QString& path = {});
    // The same, with the language file that the machine's settings name applied at start.
    QtEditor& StartInLanguage(const char* languageFile, const QString& path = {});
    template <typename W>
    W* Find(const char* name) const {
        W* widget = editor_->window.findChild<W*>(name);
        if (!widget) qFatal("no widget %s", name);
        return widget;
    }
    QString WriteList(const QString& name, const QByteArray& text) const;

    std::unique_ptr<QTemporaryDir> folder_;
    std::unique_ptr<QtEditor> editor_;
};

}  // namespace zorvi::editor::qt::test
