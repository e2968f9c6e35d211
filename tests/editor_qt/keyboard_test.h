#pragma once
// The editor's window from the keyboard alone: the section list, the tab stops of the radio
// groups, the menus' Alt letters and F10. Real key events go to the widgets found by name.

#include <QObject>

#include "editor_fixture.h"

namespace zorvi::editor::qt::test {

class EditorKeyboardTest : public QObject, protected EditorFixture {
    Q_OBJECT

private slots:
    void init();
    void cleanup();

    void keysInTheSectionListSelectAsClicksDo();
    void aSelectionByKeyThatIsRefusedGoesBack();
    void theSectionListShowsWhenItHasTheFocus();
    void tabbingRoundTheWindowStopsOnEachChoiceAndChangesNothing();
    void arrowKeysMoveTheChoiceOfARadioGroup();
    void altLettersOpenTheMenusInEachLanguage();
    void altLetterInAnEditOpensItsMenuAndTypesNothing();
    void altLetterThatNoMenuMarksTypesNothing();
    void f10OpensTheFirstMenu();
    void textsShownAsPlainTextHaveNoAltMarks();
};

}  // namespace zorvi::editor::qt::test
