#pragma once
// Tests of the editor's main window, as a person uses it: widgets found by their names, clicked
// and typed into; dialogs answered in advance through the host's seam.

#include <memory>

#include <QObject>
#include <QTemporaryDir>

#include "editor/qt/main_window.h"

namespace zorvi::editor::qt::test {

class EditorWindowTest : public QObject {
    Q_OBJECT

private slots:
    void init();
    void cleanup();

    void startsWithoutAListOnOneEmptySelectedSection();
    void startsWithAListShowingItsFirstSection();
    void windowHasItsCaptionSizeIconsAndTabOrder();
    void aLanguageFileGrowsTheWindowToItsTexts();
    void typingANameRenamesTheListLineAtEveryKey();
    void sectionsAreAddedRenamedMovedAndDeleted();
    void sectionDisabledGreysTheElevenSettings();
    void anEmptyNameIsRefusedAndTheSelectionGoesBack();
    void numberEditsKeepTextThatIsNoNumber();
    void saveAsWritesTheListAndItReopensTheSame();
    void newAndOpenByShortcutAskFirstAboutChanges();
    void saveToolButtonSavesOnAnyMouseButton();
    void closingWithChangesAsksOnceAndFollowsTheAnswer();
    void anExceptionInAHandlerIsShownAndTheEditorGoesOn();

private:
    // A started editor with its window shown; path empty starts without a list.
    QtEditor& Start(const QString& path = {});
    template <typename W>
    W* Find(const char* name) const;
    QString WriteList(const QString& name, const QByteArray& text) const;

    std::unique_ptr<QTemporaryDir> folder_;
    std::unique_ptr<QtEditor> editor_;
};

class QtPartsTest : public QObject {
    Q_OBJECT

private slots:
    void fileFiltersBecomeQtNameFilters();
    void fileDialogTakesTheSettingsOfTheCommand();
    void programsFilterShowsOnlyFilesThatMayBeRun();
    void aboutBoxHasItsFieldsAndOkFirst();
};

}  // namespace zorvi::editor::qt::test
