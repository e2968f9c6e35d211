// zorviedit [options] [list]: the editor for launch lists.
#include <exception>
#include <filesystem>
#include <iostream>
#include <optional>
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

using zorvi::editor::EditorCommand;

std::vector<std::string> ArgumentsOf(int argc, char** argv) {
    return std::vector<std::string>(argv + 1, argv + argc);
}

// Answers --help, --version or a wrong command line on the terminal; nothing when the window is to
// open.
std::optional<int> AnswerOnTheTerminal(const EditorCommand& command) {
    switch (command.action) {
        case EditorCommand::Action::Help: std::cout << zorvi::editor::EditorHelpText(); return 0;
        case EditorCommand::Action::Version:
            std::cout << zorvi::editor::kFormCaption << '\n';
            return 0;
        case EditorCommand::Action::Refuse:
            std::cerr << "zorviedit: " << command.refusal << '\n';
            return 2;
        case EditorCommand::Action::Open: break;
    }
    return std::nullopt;
}

// The list to open; a name without a "/" is taken from the working directory.
zorvi::editor::CommandLinePath ListFromTail(const std::string& tail) {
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
    // --help and --version answer before Qt starts, so that they need no display.
    const EditorCommand early = zorvi::editor::ParseEditorArguments(ArgumentsOf(argc, argv));
    if (early.action == EditorCommand::Action::Help ||
        early.action == EditorCommand::Action::Version) {
        return *AnswerOnTheTerminal(early);
    }
    QApplication application(argc, argv);  // takes its own options (-style...) out of argv
    const EditorCommand command = zorvi::editor::ParseEditorArguments(ArgumentsOf(argc, argv));
    if (const std::optional<int> code = AnswerOnTheTerminal(command)) return *code;
    QApplication::setApplicationName(zorvi::editor::kApplicationTitle);
    QApplication::setDesktopFileName("zorviedit");
    try {
        zorvi::editor::DesktopSystem system;
        zorvi::editor::qt::QtEditor editor(system);
        const zorvi::editor::CommandLinePath list = ListFromTail(command.tail);
        editor.Start(list.path, list.startDirectory);
        editor.window.show();
        QApplication::exec();
    } catch (const std::exception& error) {
        QMessageBox::critical(nullptr, zorvi::editor::kApplicationTitle, error.what());
    }
    return 0;
}
