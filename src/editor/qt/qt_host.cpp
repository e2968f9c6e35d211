/*
 * Opens the editor's modal boxes and dialogs over window_ and turns their outcome into a bool or a
 * changed struct. The methods that would open one look at seam.on first, directly or through
 * RunDialog, and then take a prepared answer instead of waiting. File dialogs pass through
 * RunFileDialog, which has MakeFileDialog translate the settings; the editor's own forms are made
 * on the stack and pass through RunDialog. The caller's struct is changed only when the user
 * accepted.
 */
#include "editor/qt/qt_host.h"

#include <QFileDialog>
#include <QMessageBox>
#include <QStringList>
#include <QWidget>

#include "editor/form_zorvi_edit.h"
#include "editor/qt/about_box.h"
#include "editor/qt/import_autostart_box.h"
#include "editor/qt/last_runs_box.h"
#include "editor/qt/more_box.h"
#include "editor/qt/executable_filter.h"
#include "editor/qt/file_filter.h"

namespace zorvi::editor::qt {

namespace {

// The length is passed along because a string_view need not end in a null character.
QString Q(std::string_view text) {
    return QString::fromUtf8(text.data(), static_cast<qsizetype>(text.size()));
}

}  // namespace

void QtHost::ShowMessage(std::string_view text) {
    if (seam.on) {
        seam.shown.emplace_back(text);
        return;
    }
    QMessageBox box(QMessageBox::NoIcon, kApplicationTitle, Q(text), QMessageBox::Ok, window_);
    box.exec();
}

// Scripted answers are used up from the front, one a question: with true and false queued, three
// questions get Yes, No and then No, since the queue is empty.
bool QtHost::Confirm(std::string_view text) {
    if (seam.on) {
        seam.shown.emplace_back(text);
        if (seam.confirmAnswers.empty()) return false;
        const bool answer = seam.confirmAnswers.front();
        seam.confirmAnswers.pop_front();
        return answer;
    }
    // The caption falls back to the English word until SetTexts has been given the texts.
    QMessageBox box(QMessageBox::Question, Q(texts_ ? texts_->Confirm : "Confirm"), Q(text),
                    QMessageBox::Yes | QMessageBox::No, window_);
    box.setDefaultButton(QMessageBox::Yes);
    // Anything but Yes counts as No.
    return box.exec() == QMessageBox::Yes;
}

void QtHost::ShowError(std::string_view text) {
    if (seam.on) {
        seam.shown.emplace_back(text);
        return;
    }
    QMessageBox box(QMessageBox::Critical, kApplicationTitle, Q(text), QMessageBox::Ok, window_);
    box.exec();
}

bool QtHost::ExecuteOpenDialog(TFileDialog& dialog) { return RunFileDialog(dialog, false); }

bool QtHost::ExecuteSaveDialog(TFileDialog& dialog) { return RunFileDialog(dialog, true); }

bool QtHost::RunFileDialog(TFileDialog& dialog, bool save) {
    if (seam.on) {
        // Recorded before an answer is written into it, so the copy shows the name that was
        // proposed, not the one chosen.
        seam.dialogs.push_back(dialog);
        if (seam.fileAnswers.empty()) return false;
        const std::optional<std::string> answer = seam.fileAnswers.front();
        seam.fileAnswers.pop_front();
        // A queued nullopt is used up like any answer, and FileName keeps its old value.
        if (!answer) return false;
        dialog.FileName = *answer;
        return true;
    }
    const std::unique_ptr<QFileDialog> qtDialog = MakeFileDialog(dialog, save, window_);
    if (qtDialog->exec() != QDialog::Accepted || qtDialog->selectedFiles().isEmpty()) return false;
    dialog.FileName = qtDialog->selectedFiles().front().toStdString();
    return true;
}

// The caller owns the dialog through the unique_ptr although it also has a Qt parent, so it must
// be released before that parent is destroyed, or it would be deleted twice.
std::unique_ptr<QFileDialog> MakeFileDialog(const TFileDialog& dialog, bool save, QWidget* parent) {
    auto qtDialog = std::make_unique<QFileDialog>(parent);
    qtDialog->setAcceptMode(save ? QFileDialog::AcceptSave : QFileDialog::AcceptOpen);
    // A name that does not exist yet may be typed to open (it opens as an empty list), and saving
    // onto an existing list merges into it, so the editor does not ask before replacing.
    qtDialog->setFileMode(QFileDialog::AnyFile);
    if (save) qtDialog->setOption(QFileDialog::DontConfirmOverwrite);
    QStringList filters;
    QStringList executableFilters;
    for (const NameFilter& filter : QtNameFilters(dialog.Filter)) {
        filters << Q(filter.text);
        // Kept by text, because the signal for a changed filter brings only the filter's text.
        if (filter.executablesOnly) executableFilters << Q(filter.text);
    }
    if (!filters.isEmpty()) qtDialog->setNameFilters(filters);
    if (!executableFilters.isEmpty()) {
        // Only Qt's own dialog takes a filter model; the desktop's native one cannot tell programs.
        qtDialog->setOption(QFileDialog::DontUseNativeDialog);
        auto* executables = new ExecutableFilter(qtDialog.get());
        qtDialog->setProxyModel(executables);
        // Captures the list by copy, since the lambda is called long after this function has
        // returned.
        const auto follow = [executables, executableFilters](const QString& chosen) {
            executables->SetActive(executableFilters.contains(chosen));
        };
        QObject::connect(qtDialog.get(), &QFileDialog::filterSelected, executables, follow);
        // filterSelected reports only later choices, so the filter selected at the start is
        // applied here.
        follow(qtDialog->selectedNameFilter());
    }
    qtDialog->setDefaultSuffix(Q(dialog.DefaultExt));
    // The folder comes before the name: a FileName with an absolute path moves the dialog to its
    // own folder and so wins over InitialDir.
    if (!dialog.InitialDir.empty()) qtDialog->setDirectory(Q(dialog.InitialDir));
    if (!dialog.FileName.empty()) qtDialog->selectFile(Q(dialog.FileName));
    return qtDialog;
}

void QtHost::ShowAbout(const TAboutContent& about) {
    if (seam.on) {
        ++seam.aboutShown;
        return;
    }
    FormAbout box(about, window_);
    box.exec();
}

// A script gets the dialog without it being run, so it has to close it itself, for instance with
// accept(). One that leaves it alone gives false, because a new dialog's result is Rejected.
bool QtHost::RunDialog(QDialog& dialog, const std::function<void(QDialog&)>& scripted) {
    if (!seam.on) return dialog.exec() == QDialog::Accepted;
    if (!scripted) return false;
    scripted(dialog);
    return dialog.result() == QDialog::Accepted;
}

bool QtHost::ChooseAutostartEntries(TAutostartChoice& choice) {
    FormImportAutostart dialog(choice, window_);
    const bool accepted = RunDialog(dialog, seam.importDialog);
    if (accepted) dialog.ReadChoice(choice);
    return accepted;
}

bool QtHost::ChooseMoreSettings(TMoreChoice& choice) {
    FormMore dialog(choice, window_);
    // The script is passed in either case; RunDialog ignores it while the seam is off.
    const bool accepted = RunDialog(dialog, seam.moreDialog);
    if (accepted) dialog.ReadChoice(choice);
    return accepted;
}

void QtHost::ShowLastRuns(const TLastRunsView& view) {
    FormLastRuns dialog(view, window_);
    // The outcome is dropped: the view is const and nothing is read back.
    RunDialog(dialog, seam.lastRunsDialog);
}

void QtHost::FocusControl(TControl& control) {
    if (!window_) return;
    // Finds the widget by object name, at any depth below the window; a control without a matching
    // widget is passed over silently.
    if (auto* widget = window_->findChild<QWidget*>(Q(control.Name()))) {
        widget->setFocus(Qt::OtherFocusReason);
    }
}

void QtHost::CloseMainWindow() {
    // close() sends the window a close event, which the window may still refuse.
    if (window_) window_->close();
}

}  // namespace zorvi::editor::qt
