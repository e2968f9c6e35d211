#pragma once
// A started editor for the window tests: a fresh folder for lists, the editor with its dialogs
// answered through the host's seam, and its widgets found by their names.

#include <memory>
#include <span>

#include <QByteArray>
#include <QString>
#include <QTemporaryDir>

#include "editor/qt/main_window.h"
#include "scripted_system.h"

namespace zorvi::editor::qt::test {

class EditorFixture {
protected:
    bool MakeFolder();
    void Close();

    // A started editor with its window shown and active; path empty starts without a list.
    QtEditor& Start(const QString& path = {});
    // The same, with the setting "Language file" naming languageFile at start.
    QtEditor& StartInLanguage(const char* languageFile, const QString& path = {});
    template <typename W>
    W* Find(const char* name) const {
        W* widget = editor_->window.findChild<W*>(name);
        if (!widget) qFatal("no widget %s", name);
        return widget;
    }
    QString WriteList(const QString& name, const QByteArray& text) const;
    // The same, with the panel showing these rows of an entry's keys.
    QtEditor& StartWithRows(std::span<const list_format::KeyRow> rows, const QString& path);

private:
    // Each start with a system of its own, whose setting "Language file" reads as given.
    QtEditor& StartWith(const system_settings::SettingRead& languageSetting, const QString& path,
                        std::span<const list_format::KeyRow> rows = list_format::EntryRows());

protected:
    std::unique_ptr<QTemporaryDir> folder_;
    // The editor's system: no setting of this machine reaches the window, and a test run goes
    // nowhere.
    std::unique_ptr<editor::test::ScriptedSystem> system_;
    std::unique_ptr<QtEditor> editor_;
};

}  // namespace zorvi::editor::qt::test
