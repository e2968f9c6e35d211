/*
 * Runs the three test classes one after another under a single QApplication, which must exist
 * before any widget.
 */
#include <QApplication>
#include <QTest>

#include "editor_window_test.h"
#include "keyboard_test.h"

int main(int argc, char** argv) {
    QApplication application(argc, argv);
    int failed = 0;
    {
        zorvi::editor::qt::test::QtPartsTest parts;
        failed += QTest::qExec(&parts, argc, argv);
    }
    {
        zorvi::editor::qt::test::EditorWindowTest window;
        failed += QTest::qExec(&window, argc, argv);
    }
    {
        zorvi::editor::qt::test::EditorKeyboardTest keyboard;
        failed += QTest::qExec(&keyboard, argc, argv);
    }
    // qExec returns a count of failures; the sum becomes 0 or 1 because some systems cut exit
    // codes to eight bits.
    return failed == 0 ? 0 : 1;
}
