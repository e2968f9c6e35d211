// ZorviEdit.exe [list]: the editor for launch lists, on plain Win32 and common controls.
#include <windows.h>
#include <commctrl.h>

#include <exception>
#include <stdexcept>
#include <string>

#include "editor/command_line.h"
#include "editor/desktop_system.h"
#include "editor/form_zorvi_edit.h"
#include "editor/win32/application_window.h"
#include "editor/win32/handles.h"
#include "editor/win32/main_window.h"
#include "editor/win32/win32_host.h"
#include "platform/command_tail.h"
#include "platform/current_directory.h"

namespace {

using zorvi::editor::CommandLinePath;

// The list to open: the whole command-line tail; a name without a backslash is taken from the
// working directory.
CommandLinePath ListFromCommandLine() {
    const std::string tail = zorvi::platform::CommandTail(0, nullptr);
    std::string directory;
    // For a tail of games.lst directory becomes the working directory; for C:\lists\games.lst it
    // stays empty, and so it does for an empty tail.
    if (!tail.empty() && tail.find('\\') == std::string::npos) {
        const auto current = zorvi::platform::CurrentDirectory();
        // Thrown inside RunEditor, so WinMain shows the text and the program ends.
        if (!current) throw std::runtime_error("The current folder cannot be read");
        directory = *current;
    }
    return zorvi::editor::ResolveCommandLinePath(tail, directory, '\\');
}

int RunEditor(zorvi::editor::win32::Win32Host& host, int showCommand) {
    using namespace zorvi::editor::win32;
    // The order of these locals matters, as they are destroyed in reverse: the window goes before
    // the form whose controls it mirrors, and the application window before its icons.
    const UniqueIcon icon = LoadIconResource("MAINICON", GetSystemMetrics(SM_CXICON));
    const UniqueIcon smallIcon = LoadIconResource("MAINICON", GetSystemMetrics(SM_CXSMICON));
    ApplicationWindow application(icon.get(), smallIcon.get());
    zorvi::editor::DesktopSystem system;
    zorvi::editor::TFormZorviEdit form(host, system);
    MainWindow window(form, host, application);
    application.SetMainWindow(window.Handle());
    const CommandLinePath list = ListFromCommandLine();
    // The form gets its list before the windows are shown, because showing the main window calls
    // FormShow.
    form.InitializeEditor(list.path, list.startDirectory);
    application.Show();
    window.Show(showCommand);

    MSG msg;
    // GetMessageA gives 0 for WM_QUIT and -1 for an error; both end the loop.
    while (GetMessageA(&msg, nullptr, 0, 0) > 0) {
        // A message taken as a shortcut, an arrow or a dialog key must not be dispatched again.
        if (window.PreTranslate(msg)) continue;
        TranslateMessage(&msg);
        DispatchMessageA(&msg);
    }
    return 0;
}

}  // namespace

int WINAPI WinMain(HINSTANCE, HINSTANCE, LPSTR, int showCommand) {
    INITCOMMONCONTROLSEX controls{sizeof controls, ICC_BAR_CLASSES | ICC_UPDOWN_CLASS |
                                                       ICC_STANDARD_CLASSES | ICC_WIN95_CLASSES};
    InitCommonControlsEx(&controls);
    // Outside the try block, so the host outlives what RunEditor builds, also while an exception
    // unwinds.
    zorvi::editor::win32::Win32Host host;
    try {
        return RunEditor(host, showCommand);
    } catch (const std::exception& error) {
        MessageBoxA(nullptr, error.what(), zorvi::editor::kApplicationTitle, MB_OK | MB_ICONSTOP);
    } catch (...) {
        MessageBoxA(nullptr, "Unknown error", zorvi::editor::kApplicationTitle,
                    MB_OK | MB_ICONSTOP);
    }
    return 0;
}
