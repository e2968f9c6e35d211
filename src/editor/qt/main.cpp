// zorviedit [list]: the editor for launch lists.
#include <exception>
#include <filesystem>
#include <stdexcept>
#include <string>
#include <vector>

#include <QApplication>
#include <QMessageBox>

#include "editor/command_line.h"
#include "editor/desktop_system.h"
#include "editor/form_zorvi_edit.h"
#include "editor/qt/main_window.h"

namespace {

// The list to open: all arguments that Qt leaves, joined by one blank, as one path; a name without
// a "/" is taken from the working directory.
zorvi::editor::CommandLinePath ListFromArguments(int argc, char** argv) {
    std::vector<std::string> arguments(argv + 1, argv + argc);
    const std::string tail = zorvi::editor::JoinArguments(arguments);
    std::string directory;
    if (tail.find('/') == std::string::npos && !tail.empty()) {
        std::error_code error;
        directory = std::filesystem::current_path(error).string();
        if (error)
            throw std::runtime_error("The current folder cannot be read: " + error.message());
    }
    return zorvi::editor::ResolveCommandLinePath(tail, directory, '/');
}

}  // namespace

int main(int argc, char** argv) {
    QApplication application(argc, argv);  // takes its own options (-style...) out of argv
    QApplication::setApplicationName(zorvi::editor::kApplicationTitle);
    QApplication::setDesktopFileName("zorviedit");
    try {
        zorvi::editor::DesktopSystem system;
        zorvi::editor::qt::QtEditor editor(system);
        const zorvi::editor::CommandLinePath list = ListFromArguments(argc, argv);
        editor.Start(list.path, list.startDirectory);
        editor.window.show();
        QApplication::exec();
    } catch (const std::exception& error) {
        QMessageBox::critical(nullptr, zorvi::editor::kApplicationTitle, error.what());
    }
    return 0;
}
