#pragma once
// Host services of the Windows editor: the system's message boxes and file dialogs, the About box,
// the import, More... and Last runs dialogs, focus and closing of the main window.

#include <windows.h>

#include <functional>
#include <string_view>

#include "editor/editor_texts.h"
#include "editor/handler_guard.h"  // Guarded, which every handler of the window runs through
#include "editor/host_services.h"

namespace zorvi::editor::win32 {

class Win32Host : public HostServices {
public:
    // The owner of every box and dialog, the font of the About box, and how to find the window of
    // a control for FocusControl.
    void SetWindow(HWND window, HFONT font, std::function<HWND(const TControl&)> findControl);
    // The words of the boxes' own captions, as the language file has them.
    void SetTexts(const TEditorTexts* texts) { texts_ = texts; }

    void ShowMessage(std::string_view text) override;
    void ShowError(std::string_view text) override;
    bool Confirm(std::string_view text) override;
    bool ExecuteOpenDialog(TFileDialog& dialog) override;
    bool ExecuteSaveDialog(TFileDialog& dialog) override;
    void ShowAbout(const TAboutContent& about) override;
    bool ChooseAutostartEntries(TAutostartChoice& choice) override;
    bool ChooseMoreSettings(TMoreChoice& choice) override;
    void ShowLastRuns(const TLastRunsView& view) override;
    void FocusControl(TControl& control) override;
    void CloseMainWindow() override;

private:
    // The owner of a message box or file dialog: the main window, or the dialog of ours whose
    // button asked for it, which stays disabled until the box is answered.
    HWND Owner() const { return dialog_ ? dialog_ : window_; }

    HWND window_ = nullptr;
    HWND dialog_ = nullptr;
    HFONT font_ = nullptr;
    std::function<HWND(const TControl&)> findControl_;
    const TEditorTexts* texts_ = nullptr;
};

}  // namespace zorvi::editor::win32
