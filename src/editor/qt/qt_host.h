#pragma once
// Host services of the Linux editor: Qt message boxes, Qt file dialogs, the About box, focus and
// closing of the main window. Tests answer the dialogs in advance through the seam below, because a
// modal dialog would wait for a person.

#include <deque>
#include <functional>
#include <memory>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "editor/editor_texts.h"
#include "editor/host_services.h"

class QDialog;
class QFileDialog;
class QWidget;

namespace zorvi::editor::qt {

class QtHost : public HostServices {
public:
    // The dialogs' parent, and where FocusControl looks for a control's widget by its name.
    void SetWindow(QWidget* window) { window_ = window; }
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

    // The seam. While it is on, no dialog opens: questions and file dialogs take the next answer
    // given here (none left: No, Cancel), and every text shown is recorded.
    struct Seam {
        bool on = false;
        std::deque<bool> confirmAnswers;                     // Yes = true
        std::deque<std::optional<std::string>> fileAnswers;  // nullopt = Cancel
        std::vector<std::string> shown;    // messages, questions and errors, in order
        std::vector<TFileDialog> dialogs;  // each file dialog's settings as it was run
        int aboutShown = 0;
        // The import dialog is made as usual and handed here instead of being run: whatever
        // closes it with OK answers OK. None given: Cancel.
        std::function<void(QDialog&)> importDialog;
        // The More... dialog, likewise.
        std::function<void(QDialog&)> moreDialog;
        // The Last runs dialog, likewise.
        std::function<void(QDialog&)> lastRunsDialog;
    } seam;

private:
    bool RunFileDialog(TFileDialog& dialog, bool save);
    // Runs a dialog of the editor's own, or hands it to the seam's script; whether it was accepted.
    bool RunDialog(QDialog& dialog, const std::function<void(QDialog&)>& scripted);

    QWidget* window_ = nullptr;
    const TEditorTexts* texts_ = nullptr;
};

// The Qt dialog for a file dialog's settings, not yet shown; apart from running it so that the
// tests can look at what the user would see.
std::unique_ptr<QFileDialog> MakeFileDialog(const TFileDialog& dialog, bool save, QWidget* parent);

}  // namespace zorvi::editor::qt
