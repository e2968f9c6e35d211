#pragma once
// What the editor's logic asks of the desktop: dialogs, message boxes and focus. The Qt and Win32
// front ends implement it with native widgets; tests answer it from a script.

#include <string>
#include <string_view>

#include "editor/autostart_choice.h"
#include "editor/controls.h"
#include "editor/last_runs_view.h"
#include "editor/more_choice.h"
#include "editor/window_description.h"

namespace zorvi::editor {

class HostServices {
public:
    virtual ~HostServices() = default;

    // A message with a single OK button, captioned with the application's title.
    virtual void ShowMessage(std::string_view text) = 0;
    // The box for an exception that escaped a handler (see handler_guard.h): its text, an error
    // icon and OK.
    virtual void ShowError(std::string_view text) = 0;
    // A question with the buttons Yes and No; true for Yes.
    virtual bool Confirm(std::string_view text) = 0;
    // Run the file dialog with its settings. On OK the chosen path is in dialog.FileName and the
    // result is true; on Cancel the dialog is left as it was and the result is false.
    virtual bool ExecuteOpenDialog(TFileDialog& dialog) = 0;
    virtual bool ExecuteSaveDialog(TFileDialog& dialog) = 0;
    // The About box with these contents, modal, created anew each time.
    virtual void ShowAbout(const TAboutContent& about) = 0;
    // The choice of autostart entries to import, modal, with every entry and the turn-off tick as
    // choice holds them. On OK the ticks are in choice and the result is true; on Cancel the
    // choice is left as it was and the result is false. A host without the dialog (a test run's,
    // a benchmark's) answers Cancel.
    virtual bool ChooseAutostartEntries(TAutostartChoice&) { return false; }
    // The More... dialog of an entry, modal, with the ticks, names and timeout as choice holds
    // them. On OK the user's are in choice and the result is true; on Cancel the choice is left
    // as it was and the result is false. A host without the dialog answers Cancel.
    virtual bool ChooseMoreSettings(TMoreChoice&) { return false; }
    // The Last runs dialog, modal, until the user closes it. A host without the dialog shows
    // nothing.
    virtual void ShowLastRuns(const TLastRunsView&) {}
    virtual void FocusControl(TControl& control) = 0;
    // Close the main window the way its close button does, which asks the form whether it may.
    virtual void CloseMainWindow() = 0;
};

}  // namespace zorvi::editor
