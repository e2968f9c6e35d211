#pragma once
// Host services for tests: answers dialogs from a script given in advance and records every
// message, question, dialog run and focus move. A question or dialog that the script does not
// expect fails the test and is answered No / Cancel.

#include <deque>
#include <functional>
#include <optional>
#include <stdexcept>
#include <string>
#include <vector>

#include <gtest/gtest.h>

#include "editor/form_zorvi_edit.h"
#include "editor/handler_guard.h"
#include "editor/host_services.h"

namespace zorvi::editor::test {

class ScriptedHost : public HostServices {
public:
    // --- the script
    std::deque<bool> confirmAnswers;                     // Yes = true
    std::deque<std::optional<std::string>> openAnswers;  // nullopt = Cancel
    std::deque<std::optional<std::string>> saveAnswers;
    // The import dialog's answers: the ticks of the entries in order and the turn-off tick.
    struct AutostartAnswer {
        std::vector<bool> chosen;
        bool turnOff = false;
    };
    std::deque<std::optional<AutostartAnswer>> autostartAnswers;  // nullopt = Cancel
    // The More... dialog's answers: what the user does in it before OK, or Cancel after it.
    struct MoreAnswer {
        std::function<void(TMoreChoice&)> edit;
        bool ok = true;
    };
    std::deque<MoreAnswer> moreAnswers;
    // What the user does in the Last runs dialog before closing it.
    std::function<void(const TLastRunsView&)> lastRunsAnswer;
    TFormZorviEdit* form = nullptr;  // closed by CloseMainWindow, as the front ends close it
    std::string questionFails;  // not empty: every question throws this text instead of an answer
    // Runs while a message is on screen, as the events that a message box lets through.
    std::function<void()> onMessage;

    // --- the record
    std::vector<std::string> messages;
    std::vector<std::string> errors;  // exceptions that escaped a handler
    std::vector<std::string> questions;
    std::vector<TFileDialog> openRuns;  // the dialog's settings at each run
    std::vector<TFileDialog> saveRuns;
    std::vector<TAutostartChoice> autostartRuns;  // the import dialog as it was shown
    std::vector<TMoreChoice> moreRuns;            // the More... dialog as it was shown
    std::vector<TLastRunsView> lastRunsShown;     // the Last runs dialog as it was shown
    std::vector<std::string> focusMoves;
    int aboutShown = 0;
    std::string aboutCaption;  // of the last About box shown
    bool windowClosed = false;

    void ShowMessage(std::string_view text) override {
        messages.emplace_back(text);
        if (onMessage) onMessage();
    }
    void ShowError(std::string_view text) override { errors.emplace_back(text); }

    bool Confirm(std::string_view text) override {
        questions.emplace_back(text);
        if (!questionFails.empty()) throw std::runtime_error(questionFails);
        if (confirmAnswers.empty()) {
            ADD_FAILURE() << "unexpected question: " << text;
            return false;
        }
        const bool answer = confirmAnswers.front();
        confirmAnswers.pop_front();
        return answer;
    }

    bool ExecuteOpenDialog(TFileDialog& dialog) override {
        openRuns.push_back(dialog);
        return Answer(openAnswers, dialog, "open");
    }

    bool ExecuteSaveDialog(TFileDialog& dialog) override {
        saveRuns.push_back(dialog);
        return Answer(saveAnswers, dialog, "save");
    }

    void ShowAbout(const TAboutContent& about) override {
        ++aboutShown;
        aboutCaption = about.Caption;
    }
    bool ChooseAutostartEntries(TAutostartChoice& choice) override {
        autostartRuns.push_back(choice);
        if (autostartAnswers.empty()) {
            ADD_FAILURE() << "unexpected import dialog";
            return false;
        }
        const std::optional<AutostartAnswer> answer = autostartAnswers.front();
        autostartAnswers.pop_front();
        if (!answer) return false;
        for (std::size_t i = 0; i < choice.Entries.size() && i < answer->chosen.size(); ++i) {
            choice.Entries[i].Chosen = answer->chosen[i];
        }
        choice.TurnOff = answer->turnOff;
        return true;
    }
    bool ChooseMoreSettings(TMoreChoice& choice) override {
        moreRuns.push_back(choice);
        if (moreAnswers.empty()) {
            ADD_FAILURE() << "unexpected More... dialog";
            return false;
        }
        const MoreAnswer answer = moreAnswers.front();
        moreAnswers.pop_front();
        // Cancel leaves the choice as it was, whatever the user did in the dialog.
        TMoreChoice edited = choice;
        if (answer.edit) answer.edit(edited);
        if (!answer.ok) return false;
        choice = std::move(edited);
        return true;
    }
    void ShowLastRuns(const TLastRunsView& view) override {
        lastRunsShown.push_back(view);
        if (lastRunsAnswer) lastRunsAnswer(view);
    }
    void FocusControl(TControl& control) override { focusMoves.push_back(control.Name()); }

    void CloseMainWindow() override {
        if (form && MayCloseWindow(*this, *form)) windowClosed = true;
    }

    // Takes the messages shown so far, for checking and so the next check starts empty.
    std::vector<std::string> TakeMessages() { return std::exchange(messages, {}); }

private:
    static bool Answer(std::deque<std::optional<std::string>>& answers, TFileDialog& dialog,
                       const char* kind) {
        if (answers.empty()) {
            ADD_FAILURE() << "unexpected " << kind << " dialog";
            return false;
        }
        std::optional<std::string> answer = answers.front();
        answers.pop_front();
        if (!answer) return false;
        dialog.FileName = *answer;
        return true;
    }
};

}  // namespace zorvi::editor::test
