/*
 * Declares two Qt Test classes whose private slots are run as test cases, in the order in which
 * they stand. The first works on an editor started through its protected fixture base, with setup
 * and teardown around each case. The second has neither fixture nor setup, so its cases share no
 * state through it.
 */
#pragma once
// Tests of the editor's main window, as a person uses it: widgets found by their names, clicked
// and typed into; dialogs answered in advance through the host's seam.

#include <QObject>

#include "editor_fixture.h"

namespace zorvi::editor::qt::test {

// QObject has to stay the first base, because moc requires that when a class has several.
class EditorWindowTest : public QObject, protected EditorFixture {
    Q_OBJECT

private slots:
    // Qt Test knows this slot and cleanup by their exact names and runs them around each case;
    // under another name either would run once, as a case of its own.
    void init();
    void cleanup();

    void startsWithoutAListOnOneEmptySelectedSection();
    void startsWithAListShowingItsFirstSection();
    void windowHasItsCaptionSizeIconsAndTabOrder();
    void aLanguageFileGrowsTheWindowToItsTexts();
    void wrappedCaptionsTakeTwoLinesAtMostInEachLanguage();
    void noTextOfTheWindowOrItsDialogsStaysEnglishInGerman();
    void typingANameRenamesTheListLineAtEveryKey();
    void sectionsAreAddedRenamedMovedAndDeleted();
    void sectionDisabledGreysTheSettings();
    void windowStateChoicesCarryTheirTipsUnderTheGroupsHint();
    void anEmptyNameIsRefusedAndTheSelectionGoesBack();
    void numberEditsKeepTextThatIsNoNumber();
    void saveAsWritesTheListAndItReopensTheSame();
    void theWaitIsChosenSavedAndShownAgain();
    void aListWithoutTheWaitIsSavedWithoutIt();
    void aKeyWithoutAPlaceOfItsOwnGetsARowBelowTheOthers();
    void newAndOpenByShortcutAskFirstAboutChanges();
    void saveToolButtonSavesOnAnyMouseButton();
    void closingWithChangesAsksOnceAndFollowsTheAnswer();
    void anExceptionInAHandlerIsShownAndTheEditorGoesOn();
    void aTestsReportIsShownWhenItsLauncherEnds();
    void runAtLoginIsACheckMarkThatFollowsTheListAndTheSystem();
    void importAutostartTakesTheEntriesTickedInTheDialog();
    void moreDialogShowsTheSectionsWordsAndOkWritesThem();
    void lastRunsShowsTheRunsAndSavesTheChosenPicture();
};

class QtPartsTest : public QObject {
    Q_OBJECT

private slots:
    void fileFiltersBecomeQtNameFilters();
    void fileDialogTakesTheSettingsOfTheCommand();
    void programsFilterShowsOnlyFilesThatMayBeRun();
    void aboutBoxHasItsFieldsAndOkFirst();
    void windowStateTipsSayWhatEachChoiceDoesOnThisDesktop();
};

}  // namespace zorvi::editor::qt::test
