/*
 * Sends keys to a running editor window and checks where focus, selection, menus and texts end up.
 * The cases start an editor, mostly on a small list file, find its widgets by object name and read
 * the result back from them or from the host's seam. Many steps are chained: a key goes to the
 * widget that the step before left with the focus, so their order matters. The enabled state of
 * the Save1 action tells whether the keys counted as a change to the list.
 */
#include "keyboard_test.h"

#include <cstdlib>
#include <functional>

#include <QAbstractSpinBox>
#include <QAction>
#include <QApplication>
#include <QImage>
#include <QLineEdit>
#include <QListWidget>
#include <QMenu>
#include <QMenuBar>
#include <QRadioButton>
#include <QTest>
#include <QToolButton>

namespace zorvi::editor::qt::test {

namespace test_keyboard {

// Three sections whose programs are their names in small letters; the first is minimized and
// runs at high priority.
constexpr const char* kThreeSections =
    "[config]\norder=A,B,C\n"
    "[A]\nprogram=a\nwindow=min\npriority=high\n[B]\nprogram=b\n[C]\nprogram=c\n";

// No language file: the editor's own texts.
constexpr const char* kOwnTexts = nullptr;

// Null when no widget of the application has the focus; a caller that sends keys to the result
// needs a focused widget first.
QWidget* Focused() { return QApplication::focusWidget(); }

// The name of the widget that has the focus after pressing key there.
QString PressAndSeeFocus(Qt::Key key, Qt::KeyboardModifiers modifiers = {}) {
    QTest::keyClick(Focused(), key, modifiers);
    // The focus is asked for again, since the key may have moved it. Losing it altogether gives a
    // readable name, so the comparison fails with a message instead of following a null pointer.
    return Focused() ? Focused()->objectName() : QString("<none>");
}

// How many pixels of two pictures of the same size differ clearly in colour.
int ClearlyDifferentPixels(const QImage& a, const QImage& b) {
    int count = 0;
    for (int y = 0; y < a.height(); ++y) {
        for (int x = 0; x < a.width(); ++x) {
            const QColor p = a.pixelColor(x, y);
            const QColor q = b.pixelColor(x, y);
            const int distance = std::abs(p.red() - q.red()) + std::abs(p.green() - q.green()) +
                                 std::abs(p.blue() - q.blue());
            // The sum runs from 0 to 765 and leaves alpha out. White against (223, 223, 223)
            // differs by 32 in each channel, which makes 96 and counts; against (224, 224, 224) it
            // is 93 and does not.
            if (distance >= 96) ++count;
        }
    }
    return count;
}

}  // namespace test_keyboard

using namespace test_keyboard;

// When this check fails, Qt Test skips the case, so none runs without its folder.
void EditorKeyboardTest::init() { QVERIFY(MakeFolder()); }

// Runs even after a case that a failed check ended early, so its editor does not stay open into
// the next one.
void EditorKeyboardTest::cleanup() { Close(); }

void EditorKeyboardTest::keysInTheSectionListSelectAsClicksDo() {
    Start(WriteList("abc.zrv", kThreeSections));
    auto* list = Find<QListWidget>("LBSectionNames");
    list->setFocus(Qt::TabFocusReason);
    // The steps are one chain: each starts on the row where the one before ended, so Page Up goes
    // from 2 to 0 and the letter B from 2 to 1. Adding or moving a step changes what the later
    // ones have to expect.
    const struct {
        const char* what;
        Qt::Key key;
        int row;
    } steps[] = {
        {"Down", Qt::Key_Down, 1},
        {"Down again", Qt::Key_Down, 2},
        {"Down on the last", Qt::Key_Down, 2},
        {"Up", Qt::Key_Up, 1},
        {"Home", Qt::Key_Home, 0},
        {"End", Qt::Key_End, 2},
        {"Page Up", Qt::Key_PageUp, 0},
        {"Page Down", Qt::Key_PageDown, 2},
        {"a name's first letter", Qt::Key_B, 1},
    };
    const QString names[] = {"A", "B", "C"};
    for (const auto& step : steps) {
        QTest::keyClick(list, step.key);
        QVERIFY2(list->currentRow() == step.row, step.what);
        // Qt keeps the current row and the selection apart, so one could move without the other;
        // both are checked.
        QVERIFY2(list->selectedItems() == QList{list->item(step.row)}, step.what);
        // The edits must follow the list: row 1 shows the name "B" and the program "b".
        QVERIFY2(Find<QLineEdit>("ESectionName")->text() == names[step.row], step.what);
        QVERIFY2(Find<QLineEdit>("EFileName")->text() == names[step.row].toLower(), step.what);
        QVERIFY2(Focused() == list, step.what);
        // Looking through the sections must not count as changing them.
        QVERIFY2(!Find<QAction>("Save1")->isEnabled(), step.what);
    }
}

void EditorKeyboardTest::aSelectionByKeyThatIsRefusedGoesBack() {
    Start(WriteList("abc.zrv", kThreeSections));
    auto* list = Find<QListWidget>("LBSectionNames");
    auto* name = Find<QLineEdit>("ESectionName");
    name->setFocus();
    // The first section's name is the single letter "A", so one Backspace leaves it empty.
    QTest::keyClick(name, Qt::Key_Backspace);
    list->setFocus(Qt::TabFocusReason);
    QTest::keyClick(list, Qt::Key_Down);
    QCOMPARE(editor_->host.seam.shown, std::vector<std::string>{"Section name must be not empty"});
    // Down would have led to row 1; the refusal has to restore the row, the selection and the
    // first section's program together.
    QCOMPARE(list->currentRow(), 0);
    QCOMPARE(list->selectedItems(), QList{list->item(0)});
    QCOMPARE(Find<QLineEdit>("EFileName")->text(), "a");
    // The list had the focus when the key was pressed, so the editor itself must have handed it
    // back to the edit that needs correcting.
    QCOMPARE(Focused(), name);
}

void EditorKeyboardTest::theSectionListShowsWhenItHasTheFocus() {
    Start(WriteList("abc.zrv", kThreeSections));
    auto* list = Find<QListWidget>("LBSectionNames");
    // Has to be taken before the focus reaches the list, as it is the picture to compare against.
    const QImage without = list->grab().toImage();
    // Reached with Tab, as a person at the keyboard does.
    Find<QWidget>("CBDisabled")->setFocus(Qt::TabFocusReason);
    QCOMPARE(PressAndSeeFocus(Qt::Key_Tab), "LBSectionNames");
    const QImage with = list->grab().toImage();
    QCOMPARE(with.size(), without.size());
    // A mark that shows: clearly changed pixels, at least as many as a line of the list is wide
    // (the faint outline that the style draws around the current line has none).
    QVERIFY2(ClearlyDifferentPixels(with, without) >= list->visualItemRect(list->item(0)).width(),
             qPrintable(QString::number(ClearlyDifferentPixels(with, without))));
}

void EditorKeyboardTest::tabbingRoundTheWindowStopsOnEachChoiceAndChangesNothing() {
    Start(WriteList("abc.zrv", kThreeSections));
    // Both rounds are counted from this widget. The expected stops begin with the one after it and
    // end with it, so as many presses as there are entries lead back here.
    QCOMPARE(Focused(), Find<QWidget>("EFileName"));
    // The wait's timeout is greyed while the section does not wait: Tab passes it by.
    const QStringList round{"EDefDir",         "ECommandLine",   "RGWindowPosition2",
                            "RGPriority2",     "EFreeMegs",      "RGWait0",
                            "BMore",           "EPauseBefore",   "EPauseAfter",
                            "BBrowseFileName", "CBDisabled",     "LBSectionNames",
                            "BBDown",          "BBUp",           "BNewSection",
                            "ESectionName",    "BDeleteSection", "BTestSection",
                            "CBInvisible",     "EFileName"};
    QStringList forward;
    for (int i = 0; i < round.size(); ++i) forward << PressAndSeeFocus(Qt::Key_Tab);
    QCOMPARE(forward, round);

    QStringList backward;
    for (int i = 0; i < round.size(); ++i) {
        backward << PressAndSeeFocus(Qt::Key_Tab, Qt::ShiftModifier);
    }
    // Going backward the first stop is the one before EFileName. The reversed list therefore skips
    // its first entry, EFileName, which is reached last and added at the end: for stops x, y, z
    // starting on z, the order is y, x, z.
    QStringList expectedBackward(round.rbegin() + 1, round.rend());
    expectedBackward << "EFileName";
    QCOMPARE(backward, expectedBackward);

    // Section A has window=min and priority=high, which are button 2 in both groups; passing
    // through with Tab must leave them chosen.
    QVERIFY(Find<QRadioButton>("RGWindowPosition2")->isChecked());
    QVERIFY(Find<QRadioButton>("RGPriority2")->isChecked());
    QVERIFY(!Find<QAction>("Save1")->isEnabled());

    // Space on a group's stop picks what is already chosen.
    Find<QWidget>("ECommandLine")->setFocus(Qt::TabFocusReason);
    QCOMPARE(PressAndSeeFocus(Qt::Key_Tab), "RGWindowPosition2");
    QCOMPARE(PressAndSeeFocus(Qt::Key_Tab), "RGPriority2");
    QTest::keyClick(Focused(), Qt::Key_Space);
    QVERIFY(Find<QRadioButton>("RGPriority2")->isChecked());
    QVERIFY(!Find<QAction>("Save1")->isEnabled());
}

void EditorKeyboardTest::arrowKeysMoveTheChoiceOfARadioGroup() {
    Start(WriteList("abc.zrv", kThreeSections));
    Find<QWidget>("RGWindowPosition2")->setFocus(Qt::TabFocusReason);
    QCOMPARE(PressAndSeeFocus(Qt::Key_Tab), "RGPriority2");
    // A chain again, starting on button 2: Left gives 1, 0 and 0 again, Right 1, Down 2 and Up 1.
    // It ends on button 1, away from the saved choice, and the checks after the loop build on
    // that.
    const struct {
        Qt::Key key;
        const char* chosen;
    } steps[] = {
        {Qt::Key_Left, "RGPriority1"},  {Qt::Key_Left, "RGPriority0"},
        {Qt::Key_Left, "RGPriority0"},  // the first stays first
        {Qt::Key_Right, "RGPriority1"}, {Qt::Key_Down, "RGPriority2"},
        {Qt::Key_Up, "RGPriority1"},
    };
    for (const auto& step : steps) {
        // Focus and choice have to move together: the newly focused button is compared here, its
        // checked state on the next line.
        QCOMPARE(PressAndSeeFocus(step.key), step.chosen);
        QVERIFY2(Find<QRadioButton>(step.chosen)->isChecked(), step.chosen);
    }
    QVERIFY(Find<QAction>("Save1")->isEnabled());
    // The arrows must stay within their own group.
    QVERIFY(Find<QRadioButton>("RGWindowPosition2")->isChecked());

    // The new choice is the group's stop from now on, in both directions.
    QCOMPARE(PressAndSeeFocus(Qt::Key_Tab), "EFreeMegs");
    QCOMPARE(PressAndSeeFocus(Qt::Key_Tab, Qt::ShiftModifier), "RGPriority1");
    QCOMPARE(PressAndSeeFocus(Qt::Key_Tab, Qt::ShiftModifier), "RGWindowPosition2");

    // Another section's choice is its stop too.
    auto* list = Find<QListWidget>("LBSectionNames");
    list->setFocus(Qt::TabFocusReason);
    // Section B sets neither window nor priority, so its stops are buttons 0 and 1. The window
    // group shows that the section really changed, since its stop was button 2 before; the
    // priority stop is the same as the one just chosen in A.
    QTest::keyClick(list, Qt::Key_Down);
    Find<QWidget>("ECommandLine")->setFocus(Qt::TabFocusReason);
    QCOMPARE(PressAndSeeFocus(Qt::Key_Tab), "RGWindowPosition0");
    QCOMPARE(PressAndSeeFocus(Qt::Key_Tab), "RGPriority1");
}

void EditorKeyboardTest::altLettersOpenTheMenusInEachLanguage() {
    const QString list = WriteList("abc.zrv", kThreeSections);
    // Both lambdas read the editor only when they are called, after the loop has started one; here
    // there is none of this case yet.
    const auto aboutShown = [this] { return editor_->host.seam.aboutShown == 1; };
    // The file has three sections, so a count of one shows that the New command ran.
    const auto newList = [this] { return Find<QListWidget>("LBSectionNames")->count() == 1; };
    // The language menu is only opened and closed again with Escape, so its last check has nothing
    // to ask and always holds.
    const struct {
        const char* language;  // nullptr: the editor's own texts
        Qt::Key menuKey;
        const char* menu;
        Qt::Key itemKey;
        std::function<bool()> itemRan;
    } cases[] = {
        {nullptr, Qt::Key_F, "File1", Qt::Key_N, newList},
        {nullptr, Qt::Key_H, "Help1", Qt::Key_A, aboutShown},
        {nullptr, Qt::Key_L, "Language1", Qt::Key_Escape, [] { return true; }},
        {ZORVI_EXAMPLES_DIR "Deutsch.lng", Qt::Key_D, "File1", Qt::Key_N, newList},
        {ZORVI_EXAMPLES_DIR "Deutsch.lng", Qt::Key_H, "Help1", Qt::Key_I, aboutShown},
    };
    for (const auto& c : cases) {
        // The codes of Qt's letter keys are those of the capital letters, so this gives, for
        // example, "German Alt+D".
        const QString what =
            QString("%1 Alt+%2").arg(c.language ? "German" : "English").arg(QChar(c.menuKey));
        c.language ? StartInLanguage(c.language, list) : Start(list);
        QTest::keyClick(&editor_->window, c.menuKey, Qt::AltModifier);
        auto* menu = Find<QMenu>(c.menu);
        QVERIFY2(menu->isVisible(), qPrintable(what));
        QVERIFY2(editor_->window.menuBar()->activeAction() == menu->menuAction(), qPrintable(what));
        // Sent without Alt: in an open menu the marked letter alone runs the item.
        QTest::keyClick(menu, c.itemKey);
        QVERIFY2(!menu->isVisible(), qPrintable(what));
        QVERIFY2(c.itemRan(), qPrintable(what));
    }
}

void EditorKeyboardTest::altLetterInAnEditOpensItsMenuAndTypesNothing() {
    for (const char* language : {kOwnTexts, ZORVI_EXAMPLES_DIR "Deutsch.lng"}) {
        const QString list = WriteList("abc.zrv", kThreeSections);
        language ? StartInLanguage(language, list) : Start(list);
        // The letter follows the caption of the same menu, File1: D in the German file, F in the
        // editor's own texts.
        const Qt::Key file = language ? Qt::Key_D : Qt::Key_F;
        for (const char* name : {"EFileName", "ESectionName", "EPauseBefore"}) {
            auto* edit = Find<QWidget>(name);
            // Focus by Tab selects a line edit's text, so a letter that slipped through would
            // replace it and not merely be added.
            edit->setFocus(Qt::TabFocusReason);
            QTest::keyClick(edit, file, Qt::AltModifier);
            auto* menu = Find<QMenu>("File1");
            QVERIFY2(menu->isVisible(), name);
            // The menu must be closed before the next edit gets its turn, or the next key would
            // meet an open popup.
            QTest::keyClick(menu, Qt::Key_Escape);
            QVERIFY2(!menu->isVisible(), name);
        }
        QCOMPARE(Find<QLineEdit>("EFileName")->text(), "a");
        QCOMPARE(Find<QLineEdit>("ESectionName")->text(), "A");
        QCOMPARE(Find<QAbstractSpinBox>("EPauseBefore")->text(), "0");
        QVERIFY(!Find<QAction>("Save1")->isEnabled());
    }
}

void EditorKeyboardTest::altLetterThatNoMenuMarksTypesNothing() {
    // In the second case the language file captions the menu "Datei" without an ampersand, so
    // Alt+D belongs to no menu although the word begins with D.
    const struct {
        const char* what;
        QByteArray languageFile;  // empty: the editor's own texts
        Qt::Key key;
    } cases[] = {
        {"a letter of no menu", {}, Qt::Key_Q},
        {"a language file without Alt marks", "[ZorviEdit]\nMenuFile_Text=Datei\n", Qt::Key_D},
    };
    for (const auto& c : cases) {
        const QString list = WriteList("abc.zrv", kThreeSections);
        if (c.languageFile.isEmpty()) {
            Start(list);
        } else {
            // The pointer from constData() lives only until the end of this statement, because the
            // byte array is a temporary; keeping it in a variable for a later call would leave it
            // dangling.
            StartInLanguage(WriteList("old.lng", c.languageFile).toLocal8Bit().constData(), list);
        }
        for (const char* name : {"EFileName", "ESectionName", "EPauseBefore"}) {
            auto* edit = Find<QWidget>(name);
            edit->setFocus(Qt::TabFocusReason);
            QTest::keyClick(edit, c.key, Qt::AltModifier);
            QTest::keyClick(edit, c.key, Qt::AltModifier | Qt::ShiftModifier);
        }
        QVERIFY2(Find<QLineEdit>("EFileName")->text() == "a", c.what);
        QVERIFY2(Find<QLineEdit>("ESectionName")->text() == "A", c.what);
        QVERIFY2(Find<QAbstractSpinBox>("EPauseBefore")->text() == "0", c.what);
        QVERIFY2(!Find<QAction>("Save1")->isEnabled(), c.what);
        // Letters without Alt are typed as before.
        auto* program = Find<QLineEdit>("EFileName");
        program->setFocus(Qt::TabFocusReason);
        // End drops the selection that focus by Tab made, so the next letter is appended: "a"
        // becomes "aq" or "ad".
        QTest::keyClick(program, Qt::Key_End);
        QTest::keyClick(program, c.key);
        // The key code stands for the capital letter, while a click without Shift types the small
        // one.
        QVERIFY2(program->text() == QString("a") + QChar(c.key).toLower(), c.what);
    }
}

void EditorKeyboardTest::f10OpensTheFirstMenu() {
    Start(WriteList("abc.zrv", kThreeSections));
    QMenuBar* bar = editor_->window.menuBar();
    // An edit, a list and a radio button handle keys differently, so F10 is tried from each.
    for (const char* name : {"EFileName", "LBSectionNames", "RGPriority2"}) {
        auto* widget = Find<QWidget>(name);
        widget->setFocus(Qt::TabFocusReason);
        QTest::keyClick(widget, Qt::Key_F10);
        auto* file = Find<QMenu>("File1");
        QVERIFY2(file->isVisible(), name);
        QVERIFY2(bar->activeAction() == file->menuAction(), name);
        // The menu opens with its first item already active, ready for the arrow keys or Enter.
        QVERIFY2(file->activeAction() == Find<QAction>("New"), name);
        // The arrows go on along the bar from there.
        QTest::keyClick(file, Qt::Key_Right);
        QVERIFY2(bar->activeAction() == Find<QMenu>("Language1")->menuAction(), name);
        // Two Escapes are sent, the first to the open menu and the second to the bar, so that the
        // next round starts with neither active.
        QTest::keyClick(Find<QMenu>("Language1"), Qt::Key_Escape);
        QTest::keyClick(bar, Qt::Key_Escape);
        QVERIFY2(!Find<QMenu>("Language1")->isVisible(), name);
    }
    QCOMPARE(Find<QLineEdit>("EFileName")->text(), "a");
    QVERIFY(!Find<QAction>("Save1")->isEnabled());
}

void EditorKeyboardTest::textsShownAsPlainTextHaveNoAltMarks() {
    const struct {
        const char* language;
        QStringList toolButtonNames;  // New, Open, About: the buttons that run a menu item
    } cases[] = {
        {nullptr, {"New", "Open...", "About..."}},
        {ZORVI_EXAMPLES_DIR "Deutsch.lng", {"Neu", "Oeffnen...", "Info..."}},
    };
    for (const auto& c : cases) {
        c.language ? StartInLanguage(c.language) : Start();
        QStringList names;
        for (const char* name : {"TBNew", "TBOpen", "TBAbout"}) {
            names << Find<QToolButton>(name)->accessibleName();
        }
        // An ampersand left over from the menu caption would show up here, as in "&New".
        QCOMPARE(names, c.toolButtonNames);
        // findChildren goes through all levels below the window but leaves out the window itself,
        // whose title is checked after the loop. An ampersand meant as a real character in one of
        // these texts would fail as well.
        for (QWidget* widget : editor_->window.findChildren<QWidget*>()) {
            QVERIFY2(!widget->toolTip().contains('&'), qPrintable(widget->objectName()));
            QVERIFY2(!widget->accessibleName().contains('&'), qPrintable(widget->objectName()));
        }
        QVERIFY(!editor_->window.windowTitle().contains('&'));
    }
}

}  // namespace zorvi::editor::qt::test
