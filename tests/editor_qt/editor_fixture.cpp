/*
 * Starts an editor on a scripted system and tears both down again. The three start forms differ in
 * the language setting and rows they hand to StartWith, which replaces the editor that ran before.
 * MakeFolder has to come before WriteList, since lists are written into its folder.
 */
#include "editor_fixture.h"

#include <QFile>
#include <QTest>

namespace zorvi::editor::qt::test {

bool EditorFixture::MakeFolder() {
    folder_ = std::make_unique<QTemporaryDir>();
    return folder_->isValid();
}

void EditorFixture::Close() {
    editor_.reset();
    system_.reset();
    folder_.reset();
}

QtEditor& EditorFixture::Start(const QString& path) { return StartWith({}, path); }

QtEditor& EditorFixture::StartInLanguage(const char* languageFile, const QString& path) {
    return StartWith({system_settings::SettingRead::Status::Found, languageFile}, path);
}

QtEditor& EditorFixture::StartWithRows(std::span<const list_format::KeyRow> rows,
                                       const QString& path) {
    return StartWith({}, path, rows);
}

QtEditor& EditorFixture::StartWith(const system_settings::SettingRead& languageSetting,
                                   const QString& path, std::span<const list_format::KeyRow> rows) {
    // The old editor was built on the old system, so it goes before that system is replaced.
    editor_.reset();
    system_ = std::make_unique<editor::test::ScriptedSystem>();
    system_->languageSetting = languageSetting;
    editor_ = std::make_unique<QtEditor>(*system_, rows);
    // Switched on before Start, so that a message during the start already goes to the seam.
    editor_->host.seam.on = true;
    editor_->Start(path.toStdString(), {});
    editor_->window.show();
    editor_->window.activateWindow();
    if (!QTest::qWaitForWindowActive(&editor_->window))
        qWarning("the window did not become active");
    return *editor_;
}

QString EditorFixture::WriteList(const QString& name, const QByteArray& text) const {
    const QString path = folder_->filePath(name);
    QFile file(path);
    if (file.open(QIODevice::WriteOnly)) file.write(text);
    return path;
}

}  // namespace zorvi::editor::qt::test
