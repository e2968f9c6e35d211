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
    folder_.reset();
}

QtEditor& EditorFixture::Start(const QString& path) {
    editor_.reset();
    editor_ = std::make_unique<QtEditor>();
    editor_->host.seam.on = true;
    editor_->Start(path.toStdString(), {});
    editor_->window.show();
    editor_->window.activateWindow();
    if (!QTest::qWaitForWindowActive(&editor_->window)) qWarning("the window did not become active");
    return *editor_;
}

QtEditor& EditorFixture::StartInLanguage(const char* languageFile, const QString& path) {
    const QString settings = WriteList(
        "zorvi.conf", QByteArray("[Zorvi]\nLanguage file=") + languageFile + "\n");
    const QByteArray before = qgetenv("ZORVI_SETTINGS_FILE");
    qputenv("ZORVI_SETTINGS_FILE", settings.toLocal8Bit());
    QtEditor& editor = Start(path);
    qputenv("ZORVI_SETTINGS_FILE", before);
    return editor;
}

QString EditorFixture::WriteList(const QString& name, const QByteArray& text) const {
    const QString path = folder_->filePath(name);
    QFile file(path);
    if (file.open(QIODevice::WriteOnly)) file.write(text);
    return path;
}

}  // namespace zorvi::editor::qt::test
