/*
 * Drives a started editor with clicks and keys sent to its widgets, then checks what the widgets,
 * the files on disk, the scripted system and the host's seam hold. Answers for dialogs are queued
 * in the seam before the action that asks for them, and messages gather in seam.shown in the order
 * they came. A second start within a test replaces the editor with its seam and its system, so
 * widgets must be found and answers queued anew, while the files in the folder stay and carry the
 * saved state across.
 */
#include "editor_window_test.h"

#include <algorithm>
#include <cstdlib>
#include <memory>
#include <stdexcept>

#include <QAbstractSpinBox>
#include <QAction>
#include <QApplication>
#include <QCheckBox>
#include <QFileInfo>
#include <QDialog>
#include <QDir>
#include <QFile>
#include <QGroupBox>
#include <QLabel>
#include <QLineEdit>
#include <QListWidget>
#include <QLocale>
#include <QMap>
#include <QMenu>
#include <QMenuBar>
#include <QPushButton>
#include <QRadioButton>
#include <QStyle>
#include <QStyleOptionSpinBox>
#include <QScrollArea>
#include <QTest>
#include <QToolButton>
#include <QTreeWidget>

#include "editor/qt/about_box.h"
#include "editor/qt/import_autostart_box.h"
#include "editor/qt/more_box.h"
#include "editor/qt/timeline_view.h"
#include "editor/qt/window_state_tips.h"
#include "added_key_rows.h"
#include "timeline/kept_records.h"

namespace zorvi::editor::qt::test {

namespace test_editor_window {

// The rows' texts from top to bottom. A section without a name gives an empty string, so {""}
// means one nameless section and {} means no section at all.
QStringList Items(const QListWidget* list) {
    QStringList items;
    for (int i = 0; i < list->count(); ++i) items << list->item(i)->text();
    return items;
}

// The item's rectangle is in the viewport's coordinates, so the click goes to the viewport and not
// to the list widget around it. The row must exist and be scrolled into view for the click to land
// on it.
void ClickRow(QListWidget* list, int row) {
    QTest::mouseClick(list->viewport(), Qt::LeftButton, {},
                      list->visualItemRect(list->item(row)).center());
}

// A check box or radio button counts a click on its box or caption, which start at its left edge.
void ClickCheckBox(QAbstractButton* box) {
    // Six pixels in from the left edge hits the box itself. The middle of the widget could lie
    // past a short caption, where a click would not count.
    QTest::mouseClick(box, Qt::LeftButton, {}, QPoint(6, box->height() / 2));
}

// Replaces the text by real key strokes: Ctrl+A selects what is there, Backspace removes it, then
// the new text is typed. The editor thus sees one edit after another as from a user, including a
// moment when the field is empty. An empty text leaves the field cleared.
void ReplaceText(QWidget* edit, const QString& text) {
    edit->setFocus();
    QTest::keyClick(edit, Qt::Key_A, Qt::ControlModifier);
    QTest::keyClick(edit, Qt::Key_Backspace);
    QTest::keyClicks(edit, text);
}

// A file that cannot be opened gives a marker instead of an empty array, so a failed comparison
// tells a missing file from one that was written empty.
QByteArray FileText(const QString& path) {
    QFile file(path);
    if (!file.open(QIODevice::ReadOnly)) return "<missing>";
    return file.readAll();
}

// Every caption shows whole: no label or button is narrower or lower than its text needs.
void ExpectWholeCaptions(const QWidget& window) {
    // Hidden widgets are passed over, as their sizes need not have been laid out. A wrapping label
    // has no single size it needs: its height depends on the width it got, so it is asked for the
    // height at that width. Other labels and buttons are held against their minimum size hint in
    // both directions.
    for (QWidget* widget : window.findChildren<QWidget*>()) {
        if (!widget->isVisible()) continue;
        auto* label = qobject_cast<QLabel*>(widget);
        if (label && label->wordWrap()) {
            QVERIFY2(label->height() >= label->heightForWidth(label->width()),
                     qPrintable(label->objectName()));
        } else if (label || qobject_cast<QAbstractButton*>(widget)) {
            const QSize needed = widget->minimumSizeHint();
            QVERIFY2(widget->width() >= needed.width() && widget->height() >= needed.height(),
                     qPrintable(widget->objectName()));
        }
    }
}

// Builds the text a number field shows, with the default locale's separator: Grouped("2", "500")
// is "2,500" where that is a comma. This keeps the checks independent of the machine's locale.
QString Grouped(const char* thousands, const char* rest) {
    return QString(thousands) + QLocale().groupSeparator() + rest;
}

}  // namespace test_editor_window

using namespace test_editor_window;

// Qt Test calls this before each test function and skips the function when it fails, so no test
// runs without a folder to write into.
void EditorWindowTest::init() { QVERIFY(MakeFolder()); }

// Called by Qt Test after each test function, also after a failed one. Nothing of one test's
// editor, system or folder reaches the next.
void EditorWindowTest::cleanup() { Close(); }

void EditorWindowTest::startsWithoutAListOnOneEmptySelectedSection() {
    Start();
    auto* list = Find<QListWidget>("LBSectionNames");
    // Without a list there is still one section to edit, with an empty name. It is current and
    // selected from the start, so the fields have something to belong to.
    QCOMPARE(Items(list), QStringList{""});
    QCOMPARE(list->currentRow(), 0);
    QVERIFY(list->item(0)->isSelected());
    // Save is enabled by a change, and a fresh list has none. Save As does not depend on changes
    // and stays available.
    QVERIFY(!Find<QAction>("Save1")->isEnabled());
    QVERIFY(!Find<QToolButton>("TBSave")->isEnabled());
    QVERIFY(Find<QAction>("SaveAs")->isEnabled());
    QCOMPARE(Find<QAbstractSpinBox>("EPauseBefore")->text(), "0");
    QCOMPARE(Find<QAbstractSpinBox>("EFreeMegs")->text(), "0");
    QVERIFY(Find<QRadioButton>("RGWindowPosition0")->isChecked());
    QVERIFY(Find<QRadioButton>("RGPriority1")->isChecked());
    QVERIFY(Find<QLineEdit>("EFileName")->isEnabled());
    QCOMPARE(QApplication::focusWidget(), Find<QLineEdit>("EFileName"));
    QVERIFY(editor_->host.seam.shown.empty());
}

void EditorWindowTest::startsWithAListShowingItsFirstSection() {
    // Each value differs from what an empty section shows, so a key that was not read would be
    // noticed. The key visible=0 ticks CBInvisible, since the box states the opposite of the key,
    // and it belongs to the list as a whole because it stands under [config].
    const QString path = WriteList("start.zrv",
                                   "[config]\norder=Mail,Notes\nvisible=0\n"
                                   "[Mail]\nprogram=/usr/bin/mail\ndir=/tmp\npause_before=2500\n"
                                   "window=max\npriority=high\n"
                                   "[Notes]\nprogram=/usr/bin/notes\ndisabled=1\n");
    Start(path);
    QCOMPARE(editor_->window.windowTitle(), QString::fromUtf8("start.zrv \u2014 ZorviEditor"));
    auto* list = Find<QListWidget>("LBSectionNames");
    QCOMPARE(Items(list), (QStringList{"Mail", "Notes"}));
    QCOMPARE(list->currentRow(), 0);
    QCOMPARE(Find<QLineEdit>("ESectionName")->text(), "Mail");
    QCOMPARE(Find<QLineEdit>("EFileName")->text(), "/usr/bin/mail");
    QCOMPARE(Find<QLineEdit>("EDefDir")->text(), "/tmp");
    QCOMPARE(Find<QAbstractSpinBox>("EPauseBefore")->text(), Grouped("2", "500"));
    QVERIFY(Find<QRadioButton>("RGWindowPosition1")->isChecked());
    QVERIFY(Find<QRadioButton>("RGPriority2")->isChecked());
    QVERIFY(Find<QCheckBox>("CBInvisible")->isChecked());
    QVERIFY(!Find<QAction>("Save1")->isEnabled());

    // Choosing another section loads its values into the same fields. That filling must not count
    // as an edit, so Save is still disabled afterwards. The section has disabled=1, which ticks
    // the box and greys the program's field at once.
    ClickRow(list, 1);
    QCOMPARE(list->currentRow(), 1);
    QCOMPARE(Find<QLineEdit>("EFileName")->text(), "/usr/bin/notes");
    QVERIFY(Find<QCheckBox>("CBDisabled")->isChecked());
    QVERIFY(!Find<QLineEdit>("EFileName")->isEnabled());
    QVERIFY(!Find<QAction>("Save1")->isEnabled());
}

void EditorWindowTest::windowHasItsCaptionSizeIconsAndTabOrder() {
    Start();
    MainWindow& window = editor_->window;
    QCOMPARE(window.windowTitle(), "ZorviEditor");
    QVERIFY(!(window.windowFlags() & Qt::WindowMaximizeButtonHint));
    // Equal smallest and largest sizes mean the user cannot resize the window. That goes with the
    // maximize button being absent.
    QCOMPARE(window.minimumSize(), window.maximumSize());
    // Lower bounds, not exact sizes: longer texts or larger fonts may widen and heighten the
    // window. The menu bar's height is taken off because 389 counts the area below it.
    QVERIFY(window.width() >= 433);
    QVERIFY(window.height() - window.menuBar()->height() >= 389);

    // No button without a picture, whatever icon theme the desktop has.
    for (const char* name : {"TBNew", "TBOpen", "TBSave", "TBAbout"}) {
        // The icon is drawn to a pixmap of 16 by 16 because an icon object can exist and still
        // have no picture to draw. A null pixmap shows that.
        QVERIFY2(!Find<QToolButton>(name)->icon().pixmap(16, 16).isNull(), name);
    }
    for (const char* name : {"BBUp", "BBDown"}) {
        QVERIFY2(!Find<QToolButton>(name)->icon().pixmap(16, 16).isNull(), name);
    }
    for (const char* name : {"New", "Open1", "Save1", "Lfile", "About1"}) {
        QVERIFY2(!Find<QAction>(name)->icon().isNull(), name);
    }
    QCOMPARE(Find<QAction>("New")->shortcut(), QKeySequence("Ctrl+N"));
    QCOMPARE(Find<QAction>("Open1")->shortcut(), QKeySequence("Ctrl+O"));
    QCOMPARE(Find<QAction>("Save1")->shortcut(), QKeySequence("Ctrl+S"));

    // Hints are tool tips; the tool buttons bound to menu items have none of their own.
    QCOMPARE(Find<QToolButton>("TBSave")->toolTip(), "Save");
    QCOMPARE(Find<QToolButton>("TBNew")->toolTip(), "");
    QCOMPARE(Find<QCheckBox>("CBDisabled")->toolTip(), "Don't run this section");
    // The caption and its field carry the same hint, so pointing at either one explains the
    // setting. Comparing the two with each other keeps the wording out of the test.
    QCOMPARE(Find<QLabel>("LFree")->toolTip(), Find<QAbstractSpinBox>("EFreeMegs")->toolTip());
    QCOMPARE(Find<QRadioButton>("RGPriority3")->text(), "Realtime");
    QCOMPARE(Find<QGroupBox>("RGWindowPosition")->title(), "Window position:");

    ExpectWholeCaptions(window);

    // The settings band first, then the section band; a radio group's buttons in its place.
    const QStringList expected{"EFileName",
                               "EDefDir",
                               "ECommandLine",
                               "RGWindowPosition0",
                               "RGWindowPosition1",
                               "RGWindowPosition2",
                               "RGWindowPosition3",
                               "RGPriority0",
                               "RGPriority1",
                               "RGPriority2",
                               "RGPriority3",
                               "EFreeMegs",
                               "RGWait0",
                               "RGWait1",
                               "RGWait2",
                               "EWaitTimeout",
                               "EPauseBefore",
                               "EPauseAfter",
                               "BBrowseFileName",
                               "CBDisabled",
                               "LBSectionNames",
                               "BBDown",
                               "BBUp",
                               "BNewSection",
                               "ESectionName",
                               "BDeleteSection",
                               "BTestSection",
                               "CBInvisible"};
    // The focus chain is a ring through all widgets of the window, including ones Tab never stops
    // at, so only the expected names are noted, each at its first meeting. The walk ends when all
    // 28 are found. If one is missing, the limit of 500 steps stops it from going round for ever,
    // and the comparison then shows the shorter list.
    QStringList seen;
    QWidget* widget = Find<QLineEdit>("EFileName");
    for (int step = 0; step < 500 && seen.size() < expected.size(); ++step) {
        if (expected.contains(widget->objectName()) && !seen.contains(widget->objectName())) {
            seen << widget->objectName();
        }
        widget = widget->nextInFocusChain();
    }
    QCOMPARE(seen, expected);
}

void EditorWindowTest::aLanguageFileGrowsTheWindowToItsTexts() {
    // The directory macro and the file name are joined as adjacent string literals, so the macro
    // has to expand to a literal that already ends with its separator. The caption checks
    // afterwards matter because the window has a fixed size: a user could not widen it to read a
    // cut text.
    StartInLanguage(ZORVI_EXAMPLES_DIR "Deutsch.lng");
    QCOMPARE(Find<QLabel>("LFileName")->text(), "Programmdatei:");
    QCOMPARE(Find<QPushButton>("BDeleteSection")->text(), "Loeschen");
    ExpectWholeCaptions(editor_->window);
}

namespace test_editor_window {
// Every text a widget shows, by the widget's name: its text, title, tooltip, and the menus'
// and actions' texts.
QMap<QString, QString> ShownTexts(const QWidget& top) {
    QMap<QString, QString> texts;
    const auto take = [&](const QObject* object, const QString& what, const QString& text) {
        // Objects without a name are left out, as nothing would tie them to their counterpart in
        // the other language. Objects that share a name also share a key, and the one visited last
        // is kept.
        if (!object->objectName().isEmpty()) texts[object->objectName() + "." + what] = text;
    };
    for (const QWidget* widget : top.findChildren<QWidget*>()) {
        take(widget, "tip", widget->toolTip());
        if (const auto* button = qobject_cast<const QAbstractButton*>(widget)) {
            take(widget, "text", button->text());
        } else if (const auto* label = qobject_cast<const QLabel*>(widget)) {
            take(widget, "text", label->text());
        } else if (const auto* group = qobject_cast<const QGroupBox*>(widget)) {
            take(widget, "text", group->title());
        } else if (const auto* menu = qobject_cast<const QMenu*>(widget)) {
            take(widget, "text", menu->title());
        }
    }
    // Actions are objects but not widgets, so the loop above does not meet them. An action without
    // a hint of its own reports its text as the hint, so both entries change with the language.
    for (const QAction* action : top.findChildren<QAction*>()) {
        take(action, "text", action->text());
        take(action, "tip", action->toolTip());
    }
    // findChildren gives only what lies below the top widget, so the top's own title is added
    // apart.
    take(&top, "title", top.windowTitle());
    return texts;
}

// Words that German writes as English does; the program's name and version; the title, which is
// the list's file and the program's name.
bool SameInGerman(const QString& text) {
    return text == "Normal" || text == "OK" || text == "..." || text.startsWith("Zorvi") ||
           text.endsWith("ZorviEditor") || text.contains(ZORVI_VERSION_TEXT);
}

void ExpectGermanTexts(const QMap<QString, QString>& english,
                       const QMap<QString, QString>& german) {
    // Goes by the English texts and skips those with nothing to translate: empty ones, words that
    // are alike in both languages, and numbers. The German text under the same key must differ. It
    // need not be a particular translation, so rewording the language file does not break this.
    for (auto it = english.begin(); it != english.end(); ++it) {
        const QString& text = it.value();
        // toInt gives 0 for text that is no number, so a result other than 0 marks a number, and
        // "0" itself needs the separate comparison.
        if (text.isEmpty() || SameInGerman(text) || text.toInt() != 0 || text == "0") continue;
        QVERIFY2(german.value(it.key()) != text, qPrintable(it.key() + " stays " + text));
    }
}
}  // namespace test_editor_window

// A text added to the window, a dialog or a message later without a German line is caught here:
// each text shown in English is compared with the same widget's text in German.
void EditorWindowTest::noTextOfTheWindowOrItsDialogsStaysEnglishInGerman() {
    // The section has wait=exit, so the window, its dialogs and the timeout field are read in the
    // state where the wait is in use.
    const QString list = WriteList("l.zrv", "[config]\norder=A\n[A]\nprogram=a\nwait=exit\n");
    Start(list);
    const QMap<QString, QString> englishWindow = ShownTexts(editor_->window);
    // The dialog takes its captions from this struct, which is filled from the form's texts of the
    // running editor. The same object is used for both languages: after the German start the
    // captions are replaced and the entry stays.
    TAutostartChoice choice;
    choice.Caption = editor_->form.ImportAutostartCaption;
    choice.TurnOffCaption = editor_->form.ImportAutostartTurnOff;
    choice.Entries = {{"Mail", "mail", "mail.desktop", true}};
    // The dialog is a temporary that lives until the end of this statement, long enough for
    // ShownTexts to copy its texts. It is never shown, because the captions are set when it is
    // built.
    const QMap<QString, QString> englishAbout =
        ShownTexts(FormAbout(TFormZorviEdit::AboutContent(editor_->form.Texts), nullptr));
    const QMap<QString, QString> englishImport = ShownTexts(FormImportAutostart(choice, nullptr));
    // The More... dialog as the button opens it.
    QMap<QString, QString> moreTexts;
    // The dialog exists only while the button's click is being handled, so its texts are copied
    // inside the hook. The click returns after that, and moreTexts is then filled.
    editor_->host.seam.moreDialog = [&](QDialog& dialog) { moreTexts = ShownTexts(dialog); };
    Find<QPushButton>("BMore")->click();
    const QMap<QString, QString> englishMore = moreTexts;
    // If the hook never ran, the map would be empty and the German comparison below would pass
    // with nothing to compare. This bound rules that out.
    QVERIFY(englishMore.size() > 10);

    // This start replaces the editor and with it the seam, so the hook for the More... dialog has
    // to be set again further down. The English maps are copies and remain usable.
    StartInLanguage(ZORVI_EXAMPLES_DIR "Deutsch.lng", list);
    ExpectGermanTexts(englishWindow, ShownTexts(editor_->window));
    // The number field follows the language as well: 60000 is grouped with a point here, whatever
    // separator the machine's locale has.
    QCOMPARE(Find<QAbstractSpinBox>("EWaitTimeout")->text(), "60.000");
    ExpectGermanTexts(
        englishAbout,
        ShownTexts(FormAbout(TFormZorviEdit::AboutContent(editor_->form.Texts), nullptr)));
    // The captions still hold the English texts of the first editor. They are replaced from the
    // new editor's form, including the two button captions, which the English round left at their
    // defaults.
    choice.Caption = editor_->form.ImportAutostartCaption;
    choice.TurnOffCaption = editor_->form.ImportAutostartTurnOff;
    choice.OkCaption = editor_->form.Texts.Ok;
    choice.CancelCaption = editor_->form.Texts.Cancel;
    ExpectGermanTexts(englishImport, ShownTexts(FormImportAutostart(choice, nullptr)));
    editor_->host.seam.moreDialog = [&](QDialog& dialog) { moreTexts = ShownTexts(dialog); };
    Find<QPushButton>("BMore")->click();
    ExpectGermanTexts(englishMore, moreTexts);
}

void EditorWindowTest::wrappedCaptionsTakeTwoLinesAtMostInEachLanguage() {
    const char* const languages[] = {nullptr,
                                     ZORVI_EXAMPLES_DIR "Deutsch.lng"};  // nullptr: English
    for (const char* language : languages) {
        // Each round replaces the editor, so the labels are looked up afresh inside the loop.
        language ? StartInLanguage(language) : Start();
        QStringList wrapped;
        for (QLabel* label : editor_->window.findChildren<QLabel*>()) {
            if (!label->wordWrap()) continue;
            wrapped << label->objectName();
            const int height = label->heightForWidth(label->width());
            // Less than three line spacings allows two lines and a little margin. With a spacing
            // of 15, two lines take about 30 and pass, while three take about 45 and do not.
            QVERIFY2(height < 3 * label->fontMetrics().lineSpacing(),
                     qPrintable(label->objectName() + ": " + label->text()));
        }
        // Names exactly which labels may wrap, in the order they are found. A further wrapping
        // label, or one of these that no longer wraps, needs this list changed with it.
        QCOMPARE(wrapped,
                 (QStringList{"LPauseBefore", "LPauseAfter", "LFreeMegs", "LWaitTimeout"}));
        ExpectWholeCaptions(editor_->window);
    }
}

void EditorWindowTest::typingANameRenamesTheListLineAtEveryKey() {
    Start();
    auto* name = Find<QLineEdit>("ESectionName");
    auto* list = Find<QListWidget>("LBSectionNames");
    name->setFocus();
    const QString typed = "Games";
    // The list row is compared after each key and not once at the end: after the second key it
    // must read "Ga". The current row is checked too, because rewriting a row's text must not move
    // the selection.
    for (int i = 0; i < typed.size(); ++i) {
        QTest::keyClick(name, typed[i].toLatin1());
        QCOMPARE(list->item(0)->text(), typed.left(i + 1));
        QCOMPARE(list->currentRow(), 0);
    }
    QVERIFY(Find<QAction>("Save1")->isEnabled());
    QVERIFY(Find<QToolButton>("TBSave")->isEnabled());
}

void EditorWindowTest::sectionsAreAddedRenamedMovedAndDeleted() {
    Start(WriteList("ab.zrv", "[config]\norder=A,B\n[A]\nprogram=a\n[B]\nprogram=b\n"));
    auto* list = Find<QListWidget>("LBSectionNames");
    auto* name = Find<QLineEdit>("ESectionName");
    const auto click = [&](const char* button) {
        QTest::mouseClick(Find<QAbstractButton>(button), Qt::LeftButton);
    };

    // A new section goes to the end of the list, becomes the current one with empty fields, and
    // the name field gets the focus. That is why the name can be typed next without a click.
    click("BNewSection");
    QCOMPARE(Items(list), (QStringList{"A", "B", ""}));
    QCOMPARE(list->currentRow(), 2);
    QCOMPARE(Find<QLineEdit>("EFileName")->text(), "");
    QCOMPARE(QApplication::focusWidget(), name);
    QTest::keyClicks(name, "C");
    QCOMPARE(Items(list), (QStringList{"A", "B", "C"}));
    QVERIFY(Find<QAction>("Save1")->isEnabled());

    // The moved section stays the current one, so its row follows it: C goes from row 2 to 1, then
    // to 0. Pressing the button a second time therefore moves the same section on and not its
    // neighbour.
    click("BBUp");
    QCOMPARE(Items(list), (QStringList{"A", "C", "B"}));
    QCOMPARE(list->currentRow(), 1);
    click("BBUp");
    QCOMPARE(Items(list), (QStringList{"C", "A", "B"}));
    QCOMPARE(list->currentRow(), 0);
    click("BBUp");  // the first stays first
    QCOMPARE(Items(list), (QStringList{"C", "A", "B"}));
    click("BBDown");
    QCOMPARE(Items(list), (QStringList{"A", "C", "B"}));
    QCOMPARE(list->currentRow(), 1);
    QCOMPARE(name->text(), "C");

    // A is chosen while it stands in row 0 above C and B. Deleting it leaves row 0 current, which
    // now holds C, and the fields follow to the section that moved up.
    ClickRow(list, 0);
    QCOMPARE(Find<QLineEdit>("EFileName")->text(), "a");
    click("BDeleteSection");
    QCOMPARE(Items(list), (QStringList{"C", "B"}));
    QCOMPARE(list->currentRow(), 0);
    QCOMPARE(name->text(), "C");
    // Two more deletions empty the list. The name field and the delete button are then disabled,
    // as there is no section for them to act on, while the button for a new section stays enabled
    // as the way back.
    click("BDeleteSection");
    click("BDeleteSection");
    QCOMPARE(Items(list), QStringList{});
    QVERIFY(!name->isEnabled());
    QVERIFY(!Find<QPushButton>("BDeleteSection")->isEnabled());
    QVERIFY(Find<QPushButton>("BNewSection")->isEnabled());
    // Sections were deleted without any question or message, even the last one.
    QVERIFY(editor_->host.seam.shown.empty());
}

void EditorWindowTest::sectionDisabledGreysTheSettings() {
    Start();
    // The up-downs are drawn with their edits. The wait's timeout is greyed apart: while the
    // program is not waited for, it is greyed anyway.
    const char* settings[] = {"EFileName",        "EDefDir",     "ECommandLine",
                              "EPauseBefore",     "EPauseAfter", "EFreeMegs",
                              "RGWindowPosition", "RGPriority",  "RGWait"};
    // Takes the wanted state, so one list of names serves before the tick, during it and after it.
    // The last three names are group boxes, and Qt disables the radio buttons inside a group box
    // together with it.
    const auto expectSettings = [&](bool enabled) {
        for (const char* name : settings) {
            QVERIFY2(Find<QWidget>(name)->isEnabled() == enabled, name);
        }
    };
    auto* disabled = Find<QCheckBox>("CBDisabled");
    expectSettings(true);
    ClickCheckBox(disabled);
    QVERIFY(disabled->isChecked());
    expectSettings(false);
    // These stay usable in a disabled section. The box itself must, or the section could not be
    // switched on again, and the list must, so that another section can be chosen.
    for (const char* name : {"ESectionName", "CBDisabled", "BBrowseFileName", "LBSectionNames"}) {
        QVERIFY2(Find<QWidget>(name)->isEnabled(), name);
    }
    // Ticking the box is a change to the list like any other, so Save becomes available.
    QVERIFY(Find<QAction>("Save1")->isEnabled());
    ClickCheckBox(disabled);
    QVERIFY(!disabled->isChecked());
    expectSettings(true);
}

void EditorWindowTest::windowStateChoicesCarryTheirTipsUnderTheGroupsHint() {
    Start();
    const QString hint = Find<QGroupBox>("RGWindowPosition")->toolTip();
    QVERIFY(!hint.isEmpty());
    // The expected tips come from the same function and the same reach as the window's, so this
    // checks where the tips are put and not how they are worded. One tip is needed for each of the
    // four choices.
    const QStringList tips = WindowStateTips(ReachHereAndNow());
    for (int i = 0; i < 4; ++i) {
        const std::string name = "RGWindowPosition" + std::to_string(i);
        QCOMPARE(Find<QRadioButton>(name.c_str())->toolTip(), hint + "\n" + tips[i]);
    }
    // The other groups keep their hint alone.
    QCOMPARE(Find<QRadioButton>("RGPriority1")->toolTip(),
             Find<QGroupBox>("RGPriority")->toolTip());
}

void EditorWindowTest::anEmptyNameIsRefusedAndTheSelectionGoesBack() {
    Start(WriteList("ab.zrv", "[config]\norder=A,B\n[A]\nprogram=a\n[B]\nprogram=b\n"));
    auto* list = Find<QListWidget>("LBSectionNames");
    auto* name = Find<QLineEdit>("ESectionName");
    ClickRow(list, 1);
    // An empty name is accepted while typing, and the row shows it at once. It is checked when the
    // selection is about to leave the section, which the next click does.
    ReplaceText(name, "");
    QCOMPARE(Items(list), (QStringList{"A", ""}));

    ClickRow(list, 0);
    QCOMPARE(editor_->host.seam.shown, std::vector<std::string>{"Section name must be not empty"});
    // The click on row 0 is undone: the section with the refused name is current again, its values
    // are in the fields, and the name field has the focus for correcting it. The selection is
    // checked apart from the current row because a list widget keeps the two separately and either
    // could be left behind.
    QCOMPARE(list->currentRow(), 1);
    QVERIFY(list->item(1)->isSelected());
    QVERIFY(!list->item(0)->isSelected());
    QCOMPARE(Find<QLineEdit>("EFileName")->text(), "b");
    QCOMPARE(QApplication::focusWidget(), name);

    QTest::keyClicks(name, "a");  // the same name as A, letter case aside
    // Messages gather in the seam, so the second refusal is read from the back of the vector. The
    // first one is still in front of it.
    ClickRow(list, 0);
    QCOMPARE(editor_->host.seam.shown.back(), "You have another section with same name");
    QCOMPARE(list->currentRow(), 1);

    // A name that is neither empty nor taken lets the selection move. The rename stays in its row,
    // so the list reads A, Z.
    ReplaceText(name, "Z");
    ClickRow(list, 0);
    QCOMPARE(list->currentRow(), 0);
    QCOMPARE(Find<QLineEdit>("EFileName")->text(), "a");
    QCOMPARE(Items(list), (QStringList{"A", "Z"}));
}

void EditorWindowTest::numberEditsKeepTextThatIsNoNumber() {
    Start();
    auto* pause = Find<QAbstractSpinBox>("EPauseBefore");
    // One step changes the pause by 100: 2500 goes to 2600, and the text is grouped once the field
    // rewrites it.
    ReplaceText(pause, "2500");
    QTest::keyClick(pause, Qt::Key_Up);
    QCOMPARE(pause->text(), Grouped("2", "600"));

    ReplaceText(pause, "abc");
    QCOMPARE(pause->text(), "abc");  // typed text stays until the model reads it
    // The step counts from the last number the field held, which is 2600, and not from 0. The text
    // that is no number is then replaced by 2,700.
    QTest::keyClick(pause, Qt::Key_Up);
    QCOMPARE(pause->text(), Grouped("2", "700"));

    // The arrow buttons themselves.
    QStyleOptionSpinBox option;
    // The option is put together by hand because the spin box's own way to fill it is protected.
    // The style is then asked where it draws the down button, so the click lands on it in any
    // style. Both steps are marked as enabled so that the style lays out two live buttons.
    option.initFrom(pause);
    option.subControls = QStyle::SC_SpinBoxUp | QStyle::SC_SpinBoxDown;
    option.stepEnabled = QAbstractSpinBox::StepUpEnabled | QAbstractSpinBox::StepDownEnabled;
    const QRect down =
        pause->style()->subControlRect(QStyle::CC_SpinBox, &option, QStyle::SC_SpinBoxDown, pause);
    QTest::mouseClick(pause, Qt::LeftButton, {}, down.center());
    // The click takes 100 off the 2700 from the step before.
    QCOMPARE(pause->text(), Grouped("2", "600"));

    auto* megs = Find<QAbstractSpinBox>("EFreeMegs");
    // This field steps by 1. The arrows do not go past 256, so Up leaves it there, and Down shows
    // that the field still steps at all.
    ReplaceText(megs, "256");
    QTest::keyClick(megs, Qt::Key_Up);
    QCOMPARE(megs->text(), "256");
    QTest::keyClick(megs, Qt::Key_Down);
    QCOMPARE(megs->text(), "255");
}

void EditorWindowTest::saveAsWritesTheListAndItReopensTheSame() {
    Start();
    // Fills text fields, numbers, radio groups and the box with values that differ from the
    // defaults. The parameters hold quotation marks and spaces, which have to survive the way to
    // the file and back unaltered.
    ReplaceText(Find<QLineEdit>("ESectionName"), "Games");
    ReplaceText(Find<QLineEdit>("EFileName"), "/usr/games/solitaire");
    ReplaceText(Find<QLineEdit>("EDefDir"), "/srv/games");
    ReplaceText(Find<QLineEdit>("ECommandLine"), "--deck \"two decks\"");
    ReplaceText(Find<QAbstractSpinBox>("EPauseBefore"), "2500");
    ReplaceText(Find<QAbstractSpinBox>("EFreeMegs"), "64");
    ClickCheckBox(Find<QRadioButton>("RGWindowPosition1"));
    ClickCheckBox(Find<QRadioButton>("RGPriority0"));
    ClickCheckBox(Find<QCheckBox>("CBInvisible"));

    // Ctrl+S on a list without a name asks for one.
    const QString saved = folder_->filePath("saved.zrv");
    // The answer must be queued before the key is pressed, as the dialog takes it during the key's
    // handling.
    editor_->host.seam.fileAnswers.push_back(saved.toStdString());
    QTest::keyClick(&editor_->window, Qt::Key_S, Qt::ControlModifier);
    QCOMPARE(editor_->host.seam.dialogs.size(), std::size_t{1});
    QCOMPARE(editor_->host.seam.dialogs[0].DefaultExt, "zrv");
    QCOMPARE(editor_->host.seam.dialogs[0].Filter, "Zorvi files|*.zrv");
    // After saving, the list counts as unchanged and has the chosen file's name, which the title
    // shows.
    QVERIFY(!Find<QAction>("Save1")->isEnabled());
    QCOMPARE(editor_->window.windowTitle(), QString::fromUtf8("saved.zrv \u2014 ZorviEditor"));
    const QByteArray text = FileText(saved);
    // Numbers are written without separators, pause_before=2500, although the field shows them
    // grouped. disabled=0 is written too, though its box was never touched.
    for (const char* line : {"order=Games", "visible=0", "[Games]", "program=/usr/games/solitaire",
                             "dir=/srv/games", "params=--deck \"two decks\"", "pause_before=2500",
                             "window=max", "priority=idle", "freemem=64", "disabled=0"}) {
        QVERIFY2(text.contains(line), line);
    }

    // The saved file is opened by a new editor, so what the widgets show now was read from disk
    // and is not left over from the editing.
    Start(saved);
    QCOMPARE(Items(Find<QListWidget>("LBSectionNames")), QStringList{"Games"});
    QCOMPARE(Find<QLineEdit>("ECommandLine")->text(), "--deck \"two decks\"");
    QCOMPARE(Find<QAbstractSpinBox>("EPauseBefore")->text(), Grouped("2", "500"));
    QVERIFY(Find<QRadioButton>("RGWindowPosition1")->isChecked());
    QVERIFY(Find<QCheckBox>("CBInvisible")->isChecked());
    const QString again = folder_->filePath("again.zrv");
    editor_->host.seam.fileAnswers.push_back(again.toStdString());
    Find<QAction>("SaveAs")->trigger();
    // Saving the reopened list under another name must give the same bytes. Any value that was
    // lost, altered or put in another order on the way would show here, including those not
    // checked one by one above.
    QCOMPARE(FileText(again), text);
}

void EditorWindowTest::theWaitIsChosenSavedAndShownAgain() {
    const QString path = WriteList("wait.zrv", "[config]\norder=A\n[A]\nprogram=a\n");
    Start(path);
    auto* timeout = Find<QAbstractSpinBox>("EWaitTimeout");
    // The file has no wait key, which means no wait. The timeout still shows its default of 60000,
    // but it and its caption are greyed, since it has no effect without a wait.
    QVERIFY(Find<QRadioButton>("RGWait0")->isChecked());
    QCOMPARE(timeout->text(), Grouped("60", "000"));
    QVERIFY(!timeout->isEnabled());
    QVERIFY(!Find<QLabel>("LWaitTimeout")->isEnabled());

    // The third choice stands for wait=exit. Choosing it enables the timeout, which must happen
    // before text can be typed there.
    ClickCheckBox(Find<QRadioButton>("RGWait2"));
    QVERIFY(timeout->isEnabled());
    QVERIFY(Find<QLabel>("LWaitTimeout")->isEnabled());
    ReplaceText(timeout, "5000");
    QVERIFY(Find<QAction>("Save1")->isEnabled());
    QTest::keyClick(&editor_->window, Qt::Key_S, Qt::ControlModifier);
    QVERIFY(!Find<QAction>("Save1")->isEnabled());
    const QByteArray text = FileText(path);
    // The line ends are part of what is searched for, so the whole value is compared:
    // wait_timeout=50000 would not match.
    for (const char* line : {"wait=exit\n", "wait_timeout=5000\n"})
        QVERIFY2(text.contains(line), line);

    Start(path);
    QVERIFY(Find<QRadioButton>("RGWait2")->isChecked());
    QCOMPARE(Find<QAbstractSpinBox>("EWaitTimeout")->text(), Grouped("5", "000"));
    QVERIFY(Find<QAbstractSpinBox>("EWaitTimeout")->isEnabled());
    // No wait greys the timeout again, and the choice reaches the file.
    ClickCheckBox(Find<QRadioButton>("RGWait0"));
    QVERIFY(!Find<QAbstractSpinBox>("EWaitTimeout")->isEnabled());
    QTest::keyClick(&editor_->window, Qt::Key_S, Qt::ControlModifier);
    // The key is written as none and not dropped, because this list already had a wait. A list
    // that never had the key is saved without it.
    QVERIFY(FileText(path).contains("wait=none\n"));
}

// The rows of keys without controls of their own name (added_key_rows.h).
void EditorWindowTest::aKeyWithoutAPlaceOfItsOwnGetsARowBelowTheOthers() {
    const QString path = WriteList("added.zrv", "[config]\norder=A\n[A]\nprogram=a\nfreemem=70\n");
    // The row list given here replaces the usual one, and the added rows stand for keys the file
    // format already has. So Etry_number shows the freemem=70 of this list, and the save further
    // down writes to freemem, params and wait.
    StartWithRows(editor::test::RowsWithAddedKeys(), path);
    MainWindow& window = editor_->window;
    auto* numberEdit = Find<QAbstractSpinBox>("Etry_number");
    auto* textEdit = Find<QLineEdit>("Etry_text");
    auto* group = Find<QGroupBox>("RGtry_word");
    QCOMPARE(Find<QLabel>("Ltry_number")->text(), QString("Try a number:"));
    QCOMPARE(Find<QLabel>("Ltry_numberAfter")->text(), QString("units"));
    QCOMPARE(numberEdit->text(), QString("70"));
    // Below the wait's row, one row each, in the window that grew to hold them.
    const auto top = [&](QWidget* widget) { return widget->mapTo(&window, QPoint(0, 0)).y(); };
    const int waitBottom = top(Find<QGroupBox>("RGWait")) + Find<QGroupBox>("RGWait")->height();
    QVERIFY(top(numberEdit) >= waitBottom);
    QVERIFY(top(textEdit) >= top(numberEdit) + numberEdit->height());
    QVERIFY(top(group) >= top(textEdit) + textEdit->height());
    QVERIFY(top(group) + group->height() <= window.height());
    // 389 is the least height of the area below the menu bar without added rows, so the window
    // must now be higher than that.
    QVERIFY(window.height() - window.menuBar()->height() > 389);
    // Tab reaches them after the browse button.
    const std::vector<QWidget*> order = window.TabOrder();
    const auto at = [&](QWidget* widget) {
        // The place of a widget in the order. A widget that is not in it gives the size of the
        // order, which would look like a late place; the second check below rules that out for the
        // number field.
        return std::find(order.begin(), order.end(), widget) - order.begin();
    };
    QVERIFY(at(numberEdit) > at(Find<QToolButton>("BBrowseFileName")));
    QVERIFY(at(numberEdit) < static_cast<long>(order.size()));

    ReplaceText(numberEdit, "120");
    ReplaceText(textEdit, "-x");
    // The third button of the added word group stands for exit, which the save writes as
    // wait=exit.
    ClickCheckBox(Find<QRadioButton>("RGtry_word2"));
    QTest::keyClick(&window, Qt::Key_S, Qt::ControlModifier);
    const QByteArray saved = FileText(path);
    for (const char* line : {"freemem=120\n", "params=-x\n", "wait=exit\n"})
        QVERIFY2(saved.contains(line), line);
    // Saves a picture of the window when the variable names a file. Without the variable the test
    // runs the same and writes none.
    if (const char* shot = std::getenv("ZORVI_ADDED_KEYS_SHOT")) window.grab().save(shot);
}

void EditorWindowTest::aListWithoutTheWaitIsSavedWithoutIt() {
    // Has the exact keys and order that a save writes, with each value at its default apart from
    // the program. Only then can the file be compared byte for byte with what comes out.
    const QByteArray before =
        "[config]\norder=A\nvisible=1\n[A]\nprogram=a\ndir=\nparams=\npriority=norm\n"
        "window=norm\npause_before=0\npause_after=0\ndisabled=0\nfreemem=0\n";
    const QString path = WriteList("plain.zrv", before);
    Start(path);
    // Save As is answered with the list's own path. It writes even though nothing was changed,
    // whereas Save is disabled at this point.
    editor_->host.seam.fileAnswers.push_back(path.toStdString());
    Find<QAction>("SaveAs")->trigger();
    QCOMPARE(FileText(path), before);

    ReplaceText(Find<QLineEdit>("EFileName"), "b");
    QTest::keyClick(&editor_->window, Qt::Key_S, Qt::ControlModifier);
    // The expected file is the old one with a single line changed. The edit must not bring in the
    // wait keys, although the panel shows a wait with a default timeout.
    QByteArray after = before;
    after.replace("program=a", "program=b");
    QCOMPARE(FileText(path), after);
    QVERIFY(!FileText(path).contains("wait"));
}

void EditorWindowTest::newAndOpenByShortcutAskFirstAboutChanges() {
    const QString path =
        WriteList("ab.zrv", "[config]\norder=A,B\n[A]\nprogram=a\n[B]\nprogram=b\n");
    Start(path);
    // Refers to the running editor's seam and is valid until the next start replaces that editor.
    // New and Open keep the editor, so the reference holds throughout this test.
    QtHost::Seam& seam = editor_->host.seam;
    auto* list = Find<QListWidget>("LBSectionNames");
    ReplaceText(Find<QLineEdit>("EFileName"), "changed");

    // The answer false stands for No: the change is dropped, and New goes on to an empty list with
    // one nameless section.
    seam.confirmAnswers = {false};
    QTest::keyClick(&editor_->window, Qt::Key_N, Qt::ControlModifier);
    QCOMPARE(seam.shown, std::vector<std::string>{"Save file first?"});
    QCOMPARE(Items(list), QStringList{""});
    QVERIFY(!Find<QAction>("Save1")->isEnabled());

    seam.fileAnswers = {path.toStdString()};
    QTest::keyClick(&editor_->window, Qt::Key_O, Qt::ControlModifier);
    // The count is still one, left from the question before New, because messages stay in the seam
    // until someone removes them.
    QCOMPARE(seam.shown.size(), std::size_t{1});  // nothing changed since New: no question
    QCOMPARE(seam.dialogs.back().Filter, "Zorvi files|*.zrv");
    QCOMPARE(Items(list), (QStringList{"A", "B"}));
    // The value was read from the file again, so it also proves that answering No wrote nothing.
    QCOMPARE(Find<QLineEdit>("EFileName")->text(), "a");  // the change was not saved
}

void EditorWindowTest::saveToolButtonSavesOnAnyMouseButton() {
    const QString path = WriteList("tool.zrv", "[config]\norder=A\nvisible=1\n[A]\nprogram=a\n");
    Start(path);
    auto* save = Find<QToolButton>("TBSave");
    auto* program = Find<QLineEdit>("EFileName");
    program->setFocus();
    // The cursor goes to the end so that each typed letter is appended. The program then grows
    // from a to ab, abc and abcd, and each case looks for its own length in the file.
    QTest::keyClick(program, Qt::Key_End);
    const struct {
        Qt::MouseButton button;
        const char* key;
        const char* saved;
    } cases[] = {{Qt::RightButton, "b", "program=ab"},
                 {Qt::MiddleButton, "c", "program=abc"},
                 {Qt::LeftButton, "d", "program=abcd"}};
    for (const auto& c : cases) {
        QTest::keyClicks(program, c.key);
        // The typed letter enables the button, and the click must save and disable it again. A
        // case that did not save would leave the button enabled and the file one letter short.
        QVERIFY(save->isEnabled());
        QTest::mouseClick(save, c.button);
        QVERIFY2(FileText(path).contains(c.saved), c.saved);
        QVERIFY(!save->isEnabled());
    }

    // The buttons bound to menu items run them on a left click only.
    auto* about = Find<QToolButton>("TBAbout");
    QTest::mouseClick(about, Qt::RightButton);
    // The counter is looked at after each click, so an opening by the right button is not hidden
    // by the one from the left.
    QCOMPARE(editor_->host.seam.aboutShown, 0);
    QTest::mouseClick(about, Qt::LeftButton);
    QCOMPARE(editor_->host.seam.aboutShown, 1);
}

void EditorWindowTest::closingWithChangesAsksOnceAndFollowsTheAnswer() {
    // One row for each way the window can be closed. An answer of true is Yes, an empty optional
    // in files is a file dialog left without a choice, and closed and written tell what must be
    // true afterwards. Two rows close the window itself with a change, one goes through the Exit
    // item, and one has no change at all.
    const struct {
        const char* what;
        bool change;
        bool viaExit;
        std::deque<bool> answers;
        std::deque<std::optional<std::string>> files;
        bool closed;
        bool written;
    } cases[] = {
        {"no change, no question", false, false, {}, {}, true, false},
        {"No closes without saving", true, false, {false}, {}, true, false},
        {"Yes saves, then closes", true, true, {true}, {"closed.zrv"}, true, true},
        {"Yes, then no name: the list stays open",
         true,
         false,
         {true},
         {std::nullopt},
         false,
         false},
    };
    for (const auto& c : cases) {
        const QString path = folder_->filePath("closed.zrv");
        // The cases share one folder and one file name, so a file left by the case before would
        // make written look true.
        QFile::remove(path);
        Start();
        if (c.change) ReplaceText(Find<QLineEdit>("ESectionName"), "Kept");
        QtHost::Seam& seam = editor_->host.seam;
        seam.confirmAnswers = c.answers;
        for (const auto& file : c.files) {
            // The table holds bare file names because the folder is known only at run time. The
            // full path is built here, and an empty answer is passed on as it is.
            seam.fileAnswers.push_back(
                file ? std::optional(folder_->filePath(file->c_str()).toStdString())
                     : std::nullopt);
        }
        if (c.viaExit) {
            Find<QAction>("Exit1")->trigger();
        } else {
            editor_->window.close();
        }
        // The seam's whole list of messages is compared, so a question asked twice fails as much
        // as one that was not asked. Without a change the list has to be empty.
        const std::vector<std::string> asked =
            c.change ? std::vector<std::string>{"Save file first?"} : std::vector<std::string>{};
        QVERIFY2(seam.shown == asked, c.what);
        // After Yes without a file name nothing was saved, so closing would lose the change. The
        // window has to stay visible in that case, and no file may appear.
        QVERIFY2(editor_->window.isVisible() == !c.closed, c.what);
        QVERIFY2(QFile::exists(path) == c.written, c.what);
    }
}

void EditorWindowTest::anExceptionInAHandlerIsShownAndTheEditorGoesOn() {
    Start();
    // Replaces the button's handler in the form, so the exception starts where a real one would.
    // Qt does not support exceptions that travel out of an event handler into its event loop, so
    // the editor has to catch it before that and show its text.
    editor_->form.BTestSection.OnClick = [] { throw std::runtime_error("The disk is on fire"); };
    QTest::mouseClick(Find<QPushButton>("BTestSection"), Qt::LeftButton);
    QCOMPARE(editor_->host.seam.shown, std::vector<std::string>{"The disk is on fire"});
    QVERIFY(editor_->window.isVisible());
    // An edit after the message shows that the form still passes changes on to the list.
    ReplaceText(Find<QLineEdit>("ESectionName"), "Still here");
    QCOMPARE(Find<QListWidget>("LBSectionNames")->item(0)->text(), "Still here");
}

// The launcher of a test reports when it ends, with no action of the user: the window looks now
// and then, and shows the report in a message.
void EditorWindowTest::aTestsReportIsShownWhenItsLauncherEnds() {
    // Stands in for a launched test that runs until the flag is set. It then gives exit code 2 and
    // one line of error text, and answers true from there on.
    struct Launcher : platform::LauncherWatch {
        bool ended = false;
        bool Ended(platform::LauncherReport& report) override {
            if (ended) report = {2, "zorvi: cannot start \"a\"\n"};
            return ended;
        }
    };
    const QString path = WriteList("tested.zrv", "[config]\norder=A\n[A]\nprogram=a\n");
    Start(path);
    auto launcher = std::make_shared<Launcher>();
    // The system hands this watch out when the test is started, so it must be set before the
    // click. The pointer is shared: the editor keeps its watch while the test keeps a way to set
    // the flag.
    system_->opening.watch = launcher;
    QTest::mouseClick(Find<QPushButton>("BTestSection"), Qt::LeftButton);
    // Running the event loop for a while gives the window a chance to look at a launcher that has
    // not ended. Nothing may be shown yet.
    QTest::qWait(600);
    QVERIFY(editor_->host.seam.shown.empty());
    launcher->ended = true;
    // Waits for the message and goes on as soon as it is there, at most 10 seconds, so the test
    // does not depend on how often the window looks.
    QTRY_COMPARE_WITH_TIMEOUT(editor_->host.seam.shown.size(), std::size_t{1}, 10000);
    // The message names the section and the exit code, then repeats the launcher's text without
    // the line end it came with.
    QCOMPARE(editor_->host.seam.shown[0],
             std::string("The launcher reported this for the test of \"A\" (exit code 2):\n\n"
                         "zorvi: cannot start \"a\""));
}

void EditorWindowTest::runAtLoginIsACheckMarkThatFollowsTheListAndTheSystem() {
    const QString path = WriteList("login.zrv", "[config]\norder=A\n[A]\nprogram=a\n");
    const QString other = WriteList("other.zrv", "[config]\norder=B\n[B]\nprogram=b\n");
    Start(path);
    QtHost::Seam& seam = editor_->host.seam;
    auto* item = Find<QAction>("RunAtLogin1");
    auto* menu = Find<QMenu>("File1");
    // The item starts without a mark, because the system has no login entry for this list yet.
    QVERIFY(item->isCheckable());
    QVERIFY(!item->isChecked());
    QCOMPARE(item->text(), "Run at &login");
    QVERIFY(menu->actions().indexOf(item) == menu->actions().indexOf(Find<QAction>("SaveAs")) + 1);

    // The list is set to run at login behind the editor's back: the opened menu shows it.
    system_->loginEntries = {{path.toStdString(), "elsewhere"}};
    // Alt+F opens the File menu as a user would, which is when the item asks the system again. The
    // entry set just before came after the start, so a mark read only at the start would still be
    // off.
    QTest::keyClick(&editor_->window, Qt::Key_F, Qt::AltModifier);
    QVERIFY(menu->isVisible());
    QVERIFY(item->isChecked());

    // Chosen in the menu by its letter: the entry is removed.
    QTest::keyClick(menu, Qt::Key_L);
    QVERIFY(!menu->isVisible());
    QCOMPARE(system_->loginChanges, std::vector<std::string>{"remove " + path.toStdString()});
    QVERIFY(!item->isChecked());
    // The same item without its mark adds the entry. The two directions are told apart by the
    // state the item shows.
    item->trigger();
    QVERIFY(item->isChecked());
    QCOMPARE(system_->loginChanges.back(), "add " + path.toStdString());

    // A failure is told, and the mark that Qt turned over on the click comes back.
    system_->loginFailure = "not today";
    item->trigger();
    QVERIFY(item->isChecked());
    QCOMPARE(seam.shown.back(), "Could not stop \"login.zrv\" from running at login: not today");

    // Another list, and back.
    seam.fileAnswers = {other.toStdString(), path.toStdString()};
    QTest::keyClick(&editor_->window, Qt::Key_O, Qt::ControlModifier);
    QVERIFY(!item->isChecked());
    QTest::keyClick(&editor_->window, Qt::Key_O, Qt::ControlModifier);
    QVERIFY(item->isChecked());
    QTest::keyClick(&editor_->window, Qt::Key_N, Qt::ControlModifier);
    QVERIFY(!item->isChecked());
}

void EditorWindowTest::importAutostartTakesTheEntriesTickedInTheDialog() {
    const QString path = WriteList("list.zrv", "[config]\norder=Mail\n[Mail]\nprogram=m\n");
    Start(path);
    // Builds an entry as a scan would find it, with command, file and entry name derived from one
    // name. The capital letter in Mail matters: it is the name of the section already in the list.
    const auto program = [](const std::string& name) {
        autostart::AutostartProgram entry;
        entry.name = name;
        entry.program = "/usr/bin/" + name;
        entry.file = "/etc/xdg/autostart/" + name + ".desktop";
        entry.entryName = name + ".desktop";
        return entry;
    };
    system_->autostartScan.programs = {program("clock"), program("notes"), program("Mail")};
    QtHost::Seam& seam = editor_->host.seam;
    auto* item = Find<QAction>("ImportAutostart1");
    auto* menu = Find<QMenu>("File1");
    QCOMPARE(item->text(), "&Import autostart entries...");
    QCOMPARE(menu->actions().indexOf(item),
             menu->actions().indexOf(Find<QAction>("RunAtLogin1")) + 1);

    // Cancel: nothing changes.
    int shown = 0;
    // The hook gets the dialog and plays the user's part; what it clicks decides how the dialog
    // ends. The counter proves that the hook ran, as its checks would otherwise be missed without
    // notice.
    seam.importDialog = [&](QDialog& dialog) {
        ++shown;
        dialog.findChild<QPushButton*>("BCancel")->click();
    };
    item->trigger();
    QCOMPARE(shown, 1);
    QCOMPARE(Items(Find<QListWidget>("LBSectionNames")), QStringList{"Mail"});

    // The second entry unticked with Space, the turn-off ticked after Tab, then OK.
    seam.importDialog = [&](QDialog& dialog) {
        // The counter goes to 2 here, because the hook replaces the first one but shares its
        // variable.
        ++shown;
        dialog.show();
        // The dialog has to be on screen and active before keys are sent, or the focus check after
        // Tab would have no meaning.
        QVERIFY(QTest::qWaitForWindowExposed(&dialog));
        dialog.activateWindow();
        auto* entries = dialog.findChild<QListWidget*>("LBEntries");
        auto* turnOff = dialog.findChild<QCheckBox*>("CBTurnOff");
        QVERIFY(entries && turnOff);
        QCOMPARE(dialog.windowTitle(), "Import autostart entries");
        QCOMPARE(entries->count(), 3);
        for (int i = 0; i < entries->count(); ++i) {
            QCOMPARE(entries->item(i)->checkState(), Qt::Checked);
        }
        // An entry's row begins with its name and has the command on the next line. All rows start
        // ticked, so importing everything needs no click, while the turn-off starts unticked.
        QVERIFY(entries->item(1)->text().startsWith("notes\n/usr/bin/notes"));
        QVERIFY(!turnOff->isChecked());
        QCOMPARE(turnOff->text(), "Turn off the imported entries when the list is saved");
        entries->setFocus();
        entries->setCurrentRow(1);
        QTest::keyClick(entries, Qt::Key_Space);
        QCOMPARE(entries->item(1)->checkState(), Qt::Unchecked);
        QTest::keyClick(entries, Qt::Key_Tab);
        QCOMPARE(QApplication::focusWidget(), turnOff);
        QTest::keyClick(turnOff, Qt::Key_Space);
        QVERIFY(turnOff->isChecked());
        // At this point clock and Mail are ticked and notes is not, and the imported entries are
        // to be turned off.
        dialog.findChild<QPushButton*>("BOK")->click();
    };
    item->trigger();
    QCOMPARE(shown, 2);
    // The imported Mail meets a section of that name and becomes "Mail 2", since names in a list
    // have to differ. The first imported section becomes the current one, which is clock in row 1.
    QCOMPARE(Items(Find<QListWidget>("LBSectionNames")), (QStringList{"Mail", "clock", "Mail 2"}));
    QCOMPARE(Find<QListWidget>("LBSectionNames")->currentRow(), 1);
    QCOMPARE(Find<QLineEdit>("EFileName")->text(), "/usr/bin/clock");
    QVERIFY(Find<QAction>("Save1")->isEnabled());
    // Turning off waits for the save. Until then the list on disk does not start these programs,
    // and switching off their entries now would leave them started by nobody if the list were
    // dropped.
    QVERIFY(system_->turnedOff.empty());
    QVERIFY(seam.shown.empty());

    // The entries are turned off once the list that starts them is saved, and the editor says so.
    QVERIFY(QFileInfo(path).exists());
    // The list already has a file, so Save writes without asking for a name. Only the two imported
    // entries are turned off, under the names of their files, and the one message is the editor's
    // word on it.
    Find<QAction>("Save1")->trigger();
    QCOMPARE(system_->turnedOff, (std::vector<std::string>{"clock.desktop", "Mail.desktop"}));
    QCOMPARE(seam.shown.size(), std::size_t{1});
}

// The More... button beside the wait opens the section's dialog: the words the section holds are
// ticked, a name's field is enabled with its tick, Esc changes nothing, and Enter takes what was
// ticked and typed, which the save writes.
void EditorWindowTest::moreDialogShowsTheSectionsWordsAndOkWritesThem() {
    const QString path =
        WriteList("more.zrv", "[config]\norder=Mail\n[Mail]\nprogram=m\nstart_when=idle soon\n");
    Start(path);
    QtHost::Seam& seam = editor_->host.seam;
    auto* more = Find<QPushButton>("BMore");
    QCOMPARE(more->text(), "More...");
    QVERIFY(more->isEnabled());
    // The size is kept to compare it after both visits: opening and closing the dialog must not
    // resize the main window.
    const QSize windowSize = editor_->window.size();

    int shown = 0;
    // One hook serves both visits and tells them apart by the counter: the first leaves with Esc,
    // the second with Enter. The checks at its start run both times, so the second visit also
    // proves that the first changed nothing.
    seam.moreDialog = [&](QDialog& dialog) {
        ++shown;
        dialog.show();
        QVERIFY(QTest::qWaitForWindowExposed(&dialog));
        dialog.activateWindow();
        // The application's focus widget is that of the active window, so the focus checks below
        // need the dialog to be active first.
        QVERIFY(QTest::qWaitForWindowActive(&dialog));
        // Saves a picture of the dialog as it opens, when the variable names a folder. The picture
        // is taken before any key, and the checks do not depend on it.
        if (const char* pictures = std::getenv("ZORVI_PICTURE_DIR")) {
            dialog.grab().save(QString(pictures) + "/editor-more-linux.png");
        }
        QCOMPARE(dialog.windowTitle(), "Mail - More settings");
        auto* idle = dialog.findChild<QCheckBox*>("CBidle");
        auto* bus = dialog.findChild<QCheckBox*>("CBbus");
        auto* busName = dialog.findChild<QLineEdit*>("Ebus");
        auto* timeout = dialog.findChild<QLineEdit*>("EStartTimeout");
        QVERIFY(idle && bus && busName && timeout);
        QVERIFY(idle->isChecked());
        QVERIFY(!bus->isChecked());
        QVERIFY(!busName->isEnabled());
        QCOMPARE(timeout->text(), "60,000");
        QCOMPARE(QApplication::focusWidget(), idle);
        if (shown == 1) {
            // Space takes the tick off idle and Esc then drops it. On the second visit idle has to
            // be ticked again, although this visit left it off.
            QTest::keyClick(idle, Qt::Key_Space);
            QVERIFY(!idle->isChecked());
            QTest::keyClick(QApplication::focusWidget(), Qt::Key_Escape);
            return;
        }
        // Tab to the bus word's tick, Space ticks it and enables its field, Tab reaches the field.
        for (int i = 0; i < 3; ++i) QTest::keyClick(QApplication::focusWidget(), Qt::Key_Tab);
        QCOMPARE(QApplication::focusWidget(), bus);
        QTest::keyClick(bus, Qt::Key_Space);
        QVERIFY(busName->isEnabled());
        QTest::keyClick(bus, Qt::Key_Tab);
        QCOMPARE(QApplication::focusWidget(), busName);
        QTest::keyClicks(busName, "org.kde.StatusNotifierWatcher");
        QTest::keyClick(busName, Qt::Key_Tab);
        QCOMPARE(QApplication::focusWidget(), timeout);
        // Selecting all first makes the typed number replace the shown "60,000". It is typed
        // without a separator and written the same way.
        QTest::keyClick(timeout, Qt::Key_A, Qt::ControlModifier);
        QTest::keyClicks(timeout, "90000");
        // Alt with a caption's marked letter ticks its box; Enter is OK there too.
        auto* battery = dialog.findChild<QCheckBox*>("CBbattery");
        QVERIFY(battery);
        // The letter is read from the caption: in a text such as "On &battery" the mark is at 3
        // and the key is the B after it. Changing the caption's letter therefore needs no change
        // here.
        const qsizetype mark = battery->text().indexOf(QChar(u'&'));
        QVERIFY(mark >= 0);
        QTest::keyClick(timeout, battery->text().at(mark + 1).toUpper().toLatin1(),
                        Qt::AltModifier);
        // The button clicks itself a moment later, as when pressed.
        QTRY_VERIFY(battery->isChecked());
        QCOMPARE(QApplication::focusWidget(), battery);
        QTest::keyClick(battery, Qt::Key_Return);
    };
    more->click();
    QCOMPARE(shown, 1);
    // Leaving by Esc is no change to the list, so Save stays disabled. Only the second visit, left
    // by Enter, enables it.
    QVERIFY(!Find<QAction>("Save1")->isEnabled());
    more->click();
    QCOMPARE(shown, 2);
    QVERIFY(Find<QAction>("Save1")->isEnabled());
    QCOMPARE(editor_->window.size(), windowSize);
    Find<QAction>("Save1")->trigger();
    const QByteArray saved = FileText(path);
    // The words that were there keep their place and the new one follows with its name after a
    // colon. The word soon, which the test never touched, has to come through as well.
    QVERIFY2(saved.contains("start_when=idle soon bus:org.kde.StatusNotifierWatcher\n"), saved);
    QVERIFY2(saved.contains("start_timeout=90000\n"), saved);
    QVERIFY2(saved.contains("only_if=battery\n"), saved);

    // Greyed with the settings of a disabled section.
    Find<QCheckBox>("CBDisabled")->click();
    QVERIFY(!more->isEnabled());
}

// File > Last runs: the kept runs of the list newest first with their figures, the chosen run's
// picture beneath, "Open as picture..." saving it, Esc closing the dialog.
void EditorWindowTest::lastRunsShowsTheRunsAndSavesTheChosenPicture() {
    const QString path = WriteList("login.zrv", "[config]\norder=Mail\n[Mail]\nprogram=m\n");
    Start(path);
    // Set after the start and still used, since the folder is asked for when the item is chosen.
    // It lies within the test's own folder and goes away with it.
    system_->runsFolder = (folder_->path() + "/runs").toStdString();
    // The folder for this list is named by the same functions the program uses, from the list's
    // canonical path. A name written by hand would have to be changed with every change to that
    // scheme.
    const QString runs = QString::fromStdString(
        *system_->runsFolder + "/" +
        timeline::ListRecordsFolderName(system_->CanonicalPath(path.toStdString()), false));
    QVERIFY(QDir().mkpath(runs));
    QFile whole(ZORVI_RECORD_FIXTURE);
    QVERIFY(whole.open(QIODevice::ReadOnly));
    const QByteArray record = whole.readAll();
    // Keeps a record under the file name that belongs to its start time, so the test controls
    // which run is the newer one.
    const auto keep = [&](const char* utc, const QByteArray& text) {
        QFile file(runs + "/" + QString::fromStdString(timeline::RecordFileName(utc)));
        QVERIFY(file.open(QIODevice::WriteOnly));
        file.write(text);
    };
    keep("2026-12-18T11:12:06.336Z", record);
    // A later run, cut after its first entry.
    keep("2026-12-18T12:00:00.000Z", record.left(record.indexOf("\"entry\":\"Chat\"")));
    QtHost::Seam& seam = editor_->host.seam;
    auto* item = Find<QAction>("LastRuns1");
    QCOMPARE(item->text(), "Last &runs...");

    const QString picture = folder_->path() + "/run.svg";
    // The path for saving the picture is queued before the dialog opens, because the save happens
    // while it is still open.
    seam.fileAnswers = {picture.toStdString()};
    int shown = 0;
    seam.lastRunsDialog = [&](QDialog& dialog) {
        ++shown;
        dialog.show();
        QVERIFY(QTest::qWaitForWindowExposed(&dialog));
        dialog.activateWindow();
        QVERIFY(QTest::qWaitForWindowActive(&dialog));
        QCOMPARE(dialog.windowTitle(), "Last runs of login.zrv");
        auto* list = dialog.findChild<QTreeWidget*>("LVRuns");
        auto* view = dialog.findChild<TimelineView*>("TimelineView");
        QVERIFY(list && view);
        QCOMPARE(list->topLevelItemCount(), 2);
        QCOMPARE(list->headerItem()->text(2), "Problems");
        // The cut record has no end, so its row says so beside its count of problems. The whole
        // one below it gives a length and one problem.
        QCOMPARE(list->topLevelItem(0)->text(2), "none, did not end");
        QCOMPARE(list->topLevelItem(1)->text(1), "3.3 s");
        QCOMPARE(list->topLevelItem(1)->text(2), "1");
        QCOMPARE(QApplication::focusWidget(), list);
        QCOMPARE(view->width(), 960);
        // The height is noted while the newest, cut run is chosen. Comparing against it shows that
        // the picture changes with the row, without fixing a height in the test.
        const int cutHeight = view->height();
        // Down shows the older run, whose six entries make a taller picture.
        QTest::keyClick(list, Qt::Key_Down);
        QVERIFY(view->height() > cutHeight);
        QCOMPARE(list->topLevelItem(1)->text(0), "2026-12-18 11:12");
        if (const char* pictures = std::getenv("ZORVI_PICTURE_DIR")) {
            // Wide enough for the whole picture, as on a desktop's screen.
            dialog.resize(1000, 560);
            dialog.grab().save(QString(pictures) + "/editor-last-runs-linux.png");
        }
        // The older run is still chosen from the Down key, so its picture is the one saved. The
        // dialog stays open after that, and Esc then closes it.
        dialog.findChild<QPushButton*>("BOpenAsPicture")->click();
        QTest::keyClick(QApplication::focusWidget(), Qt::Key_Escape);
    };
    item->trigger();
    QCOMPARE(shown, 1);
    // The only file dialog is the one for the picture; showing the runs opened none. The suggested
    // name joins the list's name and the run's start, so 11:12:06.336 becomes 11-12-06, with no
    // colons, which some file systems refuse.
    QCOMPARE(seam.dialogs.size(), std::size_t{1});
    QCOMPARE(seam.dialogs.front().FileName, "login 2026-12-18T11-12-06.svg");
    QFile saved(picture);
    QVERIFY(saved.open(QIODevice::ReadOnly));
    // An SVG is text, so its captions can be searched for. The failed start lies in the part that
    // was cut from the newer record, so finding it shows that the older run was saved.
    QVERIFY(saved.readAll().contains("could not start /usr/bin/sync-client"));
}

}  // namespace zorvi::editor::qt::test
