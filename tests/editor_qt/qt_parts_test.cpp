// The front end's parts on their own: file filters, the file dialog's settings, the About box.
#include <QAbstractProxyModel>
#include <QFileDialog>
#include <QFileSystemModel>
#include <QLabel>
#include <QLineEdit>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QTemporaryDir>
#include <QTest>

#include "editor/qt/about_box.h"
#include "editor/qt/file_filter.h"
#include "editor/qt/qt_host.h"
#include "editor/qt/window_state_tips.h"
#include "editor_window_test.h"

namespace zorvi::editor::qt::test {

// Each row sends one filter string through QtNameFilters and flattens the result to plain strings.
// The rows fix the rules: "*.*" becomes "*", semicolons between patterns become spaces
// ("*.sh;*.py" gives "(*.sh *.py)"), a pattern already in the label is not added twice, a label
// without a bar gets "*", and an empty string gives no filters.
void QtPartsTest::fileFiltersBecomeQtNameFilters() {
    const struct {
        const char* filter;
        std::vector<std::string> expected;  // "!" in front: only executable files
    } cases[] = {
        {"Zorvi files|*.zrv", {"Zorvi files (*.zrv)"}},
        {"Language files (*.lng)|*.lng", {"Language files (*.lng)"}},
        {"Programs (*.exe)|*.exe|All files|*.*", {"Programs (*.exe)", "All files (*)"}},
        {"All files|*|Programs|<executable>", {"All files (*)", "!Programs (*)"}},
        {"Scripts|*.sh;*.py", {"Scripts (*.sh *.py)"}},
        {"All files", {"All files (*)"}},
        {"", {}},
    };
    for (const auto& c : cases) {
        std::vector<std::string> converted;
        for (const NameFilter& filter : QtNameFilters(c.filter)) {
            // The executablesOnly flag is folded into the text, so one comparison covers both
            // fields and their order.
            converted.push_back((filter.executablesOnly ? "!" : "") + filter.text);
        }
        // The source filter string is the failure message, which tells the rows of the table
        // apart.
        QVERIFY2(converted == c.expected, c.filter);
    }
}

// The dialog is built but never shown; only the settings that MakeFileDialog put on it are read
// back.
void QtPartsTest::fileDialogTakesTheSettingsOfTheCommand() {
    QTemporaryDir folder;
    TFileDialog settings{"zrv", "Zorvi files|*.zrv|All files|*.*", "list.zrv",
                         folder.path().toStdString()};
    // The second argument chooses the kind of dialog: true saves, false opens.
    const auto save = MakeFileDialog(settings, true, nullptr);
    QCOMPARE(save->acceptMode(), QFileDialog::AcceptSave);
    QCOMPARE(save->nameFilters(), (QStringList{"Zorvi files (*.zrv)", "All files (*)"}));
    QCOMPARE(save->defaultSuffix(), "zrv");
    QVERIFY(save->testOption(QFileDialog::DontConfirmOverwrite));
    // Both sides go through QDir::absolutePath, so a difference in how the path is written does
    // not count.
    QCOMPARE(save->directory().absolutePath(), QDir(folder.path()).absolutePath());

    // The same settings are used again with only the extension emptied, so the open dialog must
    // come out with no default suffix.
    settings.DefaultExt.clear();
    const auto open = MakeFileDialog(settings, false, nullptr);
    QCOMPARE(open->acceptMode(), QFileDialog::AcceptOpen);
    QCOMPARE(open->defaultSuffix(), "");
}

// Two files that differ in the owner's execute bit, and a subfolder, are listed under both
// filters. The rows are read from the dialog's proxy model, so the dialog need not be on the
// screen.
void QtPartsTest::programsFilterShowsOnlyFilesThatMayBeRun() {
    QTemporaryDir folder;
    // QVERIFY leaves the enclosing function with a bare return, so this lambda must return
    // nothing.
    const auto make = [&](const char* name, QFile::Permissions permissions) {
        QFile file(folder.filePath(name));
        QVERIFY(file.open(QIODevice::WriteOnly));
        file.close();
        QVERIFY(file.setPermissions(permissions));
    };
    make("tool", QFile::ReadOwner | QFile::WriteOwner | QFile::ExeOwner);
    make("notes.txt", QFile::ReadOwner | QFile::WriteOwner);
    // The folder has to stay listed under the programs filter too, or nobody could walk into it.
    QVERIFY(QDir(folder.path()).mkdir("sub"));

    const TFileDialog settings{"", "All files|*|Programs|<executable>", "",
                               folder.path().toStdString()};
    const auto dialog = MakeFileDialog(settings, false, nullptr);
    // Proxy models work only in Qt's own dialog; a native one would ignore the filtering.
    QVERIFY(dialog->testOption(QFileDialog::DontUseNativeDialog));
    QAbstractProxyModel* shown = dialog->proxyModel();
    QVERIFY(shown);
    auto* files = qobject_cast<QFileSystemModel*>(shown->sourceModel());
    QVERIFY(files);
    const auto listed = [&] {
        QStringList names;
        // The folder's index belongs to the source model and must be mapped before the proxy is
        // asked for its rows; indexes of the two models cannot be mixed.
        const QModelIndex root = shown->mapFromSource(files->index(folder.path()));
        for (int row = 0; row < shown->rowCount(root); ++row) {
            names << shown->index(row, 0, root).data().toString();
        }
        // Sorted, so the comparison does not depend on the order in which the model keeps its
        // rows.
        names.sort();
        return names;
    };
    // QFileSystemModel reads folders in a thread of its own, so the listing is empty or partial at
    // first and the comparison is retried.
    QTRY_COMPARE(listed(), (QStringList{"notes.txt", "sub", "tool"}));
    dialog->selectNameFilter("Programs (*)");
    // selectNameFilter does not emit filterSelected, which comes when a user picks a filter, so
    // the test emits it to run whatever is connected.
    emit dialog->filterSelected("Programs (*)");
    QTRY_COMPARE(listed(), (QStringList{"sub", "tool"}));
}

void QtPartsTest::aboutBoxHasItsFieldsAndOkFirst() {
    FormAbout about(TFormZorviEdit::AboutContent(), nullptr);
    QCOMPARE(about.windowTitle(), "About ZorviEdit");
    QVERIFY(about.width() >= 353 && about.height() >= 210);
    QCOMPARE(about.findChild<QLabel*>("Label1")->text(), "ZorviEdit 1.10");
    QVERIFY(!about.findChild<QLabel*>("IZorvi")->pixmap().isNull());
    for (const char* name : {"Edit1", "Edit2"}) {
        auto* field = about.findChild<QLineEdit*>(name);
        QVERIFY2(field->isReadOnly() && !field->text().isEmpty(), name);
    }
    QVERIFY(about.findChild<QPlainTextEdit*>("Memo1")->isReadOnly());
    auto* ok = about.findChild<QPushButton*>("BClose");
    QCOMPARE(ok->text(), "OK");
    // The focus chain also holds widgets that Tab passes over, such as labels; they are skipped to
    // find the real tab stop after OK.
    QWidget* next = ok->nextInFocusChain();
    while (next->focusPolicy() == Qt::NoFocus) next = next->nextInFocusChain();
    QCOMPARE(next, about.findChild<QLineEdit*>("Edit2"));

    // A box that was never shown would pass the isVisible check below without any click.
    about.show();
    QTest::mouseClick(ok, Qt::LeftButton);
    QVERIFY(!about.isVisible());
    QCOMPARE(about.result(), int(QDialog::Accepted));
}

// Checks two steps in turn: session facts to a WindowReach, then a WindowReach to its four tips.
// The facts are written out here, so the desktop that runs the test does not matter.
void QtPartsTest::windowStateTipsSayWhatEachChoiceDoesOnThisDesktop() {
    using platform::SessionEnvironment;
    const struct {
        SessionEnvironment environment;
        WindowReach reach;
    } cases[] = {
        {{.display = ":0"}, WindowReach::Every},                                      // X11
        {{.sessionType = "x11", .display = ":0"}, WindowReach::Every},                // said so
        {{.sessionType = "wayland", .waylandDisplay = "wayland-0", .display = ":0"},  // XWayland
         WindowReach::XWaylandOnly},
        {{.sessionType = "wayland", .waylandDisplay = "wayland-0"}, WindowReach::None},
        {{.sessionType = "wayland"}, WindowReach::None},  // the socket's name not passed on
        {{}, WindowReach::Every},                         // no desktop known: nothing to say
        {{.sessionType = "tty"}, WindowReach::Every},
    };
    for (const auto& c : cases) {
        QCOMPARE(ReachIn(platform::ClassifySession(c.environment)), c.reach);
    }
    // Environment variables alone do not give a compositor's full reach. Until compositorAnswers
    // is set, the session counts as plain Wayland: with a DISPLAY, as here, that is XWaylandOnly,
    // and without one, as for plasma below, it is None.
    platform::DesktopSession sway = platform::ClassifySession(
        {.waylandDisplay = "wayland-1", .display = ":0", .swaySocket = "/run/sway.sock"});
    QCOMPARE(ReachIn(sway), WindowReach::XWaylandOnly);  // its socket does not answer
    sway.compositorAnswers = true;
    QCOMPARE(ReachIn(sway), WindowReach::Sway);
    platform::DesktopSession plasma =
        platform::ClassifySession({.waylandDisplay = "wayland-0", .currentDesktop = "KDE"});
    QCOMPARE(ReachIn(plasma), WindowReach::None);  // KWin not on the bus
    plasma.compositorAnswers = true;
    QCOMPARE(ReachIn(plasma), WindowReach::Every);
    platform::DesktopSession labwc =
        platform::ClassifySession({.waylandDisplay = "wayland-0", .currentDesktop = "labwc"});
    // This flag alone lifts the session to full reach; compositorAnswers is not touched here.
    labwc.toplevelControl = true;
    QCOMPARE(ReachIn(labwc), WindowReach::Every);

    const QStringList x11 = WindowStateTips(WindowReach::Every);
    QCOMPARE(x11.size(), 4);
    QVERIFY(x11[1].contains("maximize"));
    QVERIFY(x11[2].contains("minimize"));
    QVERIFY(x11[3].contains("task bar"));
    const QStringList wayland = WindowStateTips(WindowReach::None);
    QCOMPARE(wayland.size(), 4);
    // The first choice has the same tip in each of the four reaches; only the other three depend
    // on the session.
    QCOMPARE(wayland[0], x11[0]);
    for (int i = 1; i < 4; ++i) QVERIFY(wayland[i].startsWith("No effect in this session"));
    const QStringList xwayland = WindowStateTips(WindowReach::XWaylandOnly);
    QCOMPARE(xwayland[0], x11[0]);
    for (int i = 1; i < 4; ++i) {
        // The XWayland tip is the full X11 tip with the restriction added after it, so a change to
        // the X11 wording carries over.
        QVERIFY(xwayland[i].startsWith(x11[i]));
        QVERIFY(xwayland[i].contains("only for programs that run through XWayland"));
    }
    const QStringList inSway = WindowStateTips(WindowReach::Sway);
    QCOMPARE(inSway[0], x11[0]);
    QVERIFY(inSway[1].startsWith("No effect in sway"));
    QVERIFY(inSway[2].contains("scratchpad"));
    QCOMPARE(inSway[3], inSway[2]);
}

}  // namespace zorvi::editor::qt::test
