/*
 * Answers the editor's requests to its host with system message boxes, file dialogs and the
 * program's own boxes. Message boxes and file dialogs ask Owner() for their parent, while the
 * program's own boxes open on window_ with font_. SetWindow supplies the window, the font and the
 * control lookup; before it, FocusControl and CloseMainWindow do nothing.
 */
#include "editor/win32/win32_host.h"

#include <string>
#include <utility>

#include "editor/form_zorvi_edit.h"
#include "editor/win32/about_box.h"
#include "editor/win32/import_autostart_box.h"
#include "editor/win32/last_runs_box.h"
#include "editor/win32/more_box.h"
#include "editor/win32/file_dialog.h"

namespace zorvi::editor::win32 {

void Win32Host::SetWindow(HWND window, HFONT font,
                          std::function<HWND(const TControl&)> findControl) {
    window_ = window;
    font_ = font;
    findControl_ = std::move(findControl);
}

void Win32Host::ShowMessage(std::string_view text) {
    // A string_view need not end in a null character, so the text is copied; the temporary lives
    // until MessageBoxA returns.
    MessageBoxA(Owner(), std::string(text).c_str(), kApplicationTitle, MB_OK);
}

bool Win32Host::Confirm(std::string_view text) {
    // Until SetTexts has given the language's words, the caption is the English one.
    const char* caption = texts_ ? texts_->Confirm.c_str() : "Confirm";
    return MessageBoxA(Owner(), std::string(text).c_str(), caption, MB_YESNO | MB_ICONQUESTION) ==
           IDYES;
}

void Win32Host::ShowError(std::string_view text) {
    MessageBoxA(Owner(), std::string(text).c_str(), kApplicationTitle, MB_OK | MB_ICONSTOP);
}

bool Win32Host::ExecuteOpenDialog(TFileDialog& dialog) {
    return RunFileDialog(Owner(), dialog, false);
}

bool Win32Host::ExecuteSaveDialog(TFileDialog& dialog) {
    return RunFileDialog(Owner(), dialog, true);
}

void Win32Host::ShowAbout(const TAboutContent& about) { ShowAboutBox(window_, font_, about); }

bool Win32Host::ChooseAutostartEntries(TAutostartChoice& choice) {
    return ChooseAutostartEntriesBox(window_, font_, choice);
}

bool Win32Host::ChooseMoreSettings(TMoreChoice& choice) {
    return ChooseMoreSettingsBox(window_, font_, choice);
}

void Win32Host::ShowLastRuns(const TLastRunsView& view) {
    // view is captured by reference, so the callback must not be kept beyond this call.
    ShowLastRunsBox(window_, font_, view, [this, &view](HWND box, std::size_t run) {
        if (!view.OpenAsPicture) return;
        // While the handler runs, Owner() gives this box, so a message box or file dialog opened
        // by the handler disables it and stays in front of it.
        HWND before = std::exchange(dialog_, box);
        // Within the dialog's own loop: what the handler throws is shown here, and the dialog
        // stays open.
        Guarded(*this, [&] { view.OpenAsPicture(run); });
        // Reached after a throwing handler too, since Guarded holds the exception. Left set,
        // dialog_ would go on naming a box that has closed.
        dialog_ = before;
    });
}

void Win32Host::FocusControl(TControl& control) {
    if (!findControl_) return;
    if (HWND hwnd = findControl_(control)) SetFocus(hwnd);
}

void Win32Host::CloseMainWindow() {
    // Posted, so the window closes after the command that asked for it has returned.
    if (window_) PostMessageA(window_, WM_CLOSE, 0, 0);
}

}  // namespace zorvi::editor::win32
