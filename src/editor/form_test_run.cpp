// Test and Browse: running the shown section through the launcher, and picking its program.
#include <cstddef>
#include <cstdint>
#include <string>
#include <vector>

#include "editor/file_failure_text.h"
#include "editor/form_zorvi_edit.h"
#include "editor/message_text.h"
#include "editor/program_folder.h"
#include "editor/section.h"
#include "editor/section_file.h"
#include "editor/test_list_name.h"
#include "list_format/entry_schema.h"
#include "profile/profile_file.h"

namespace zorvi::editor {

namespace {
using platform::ListOpening;
using platform::NewFileResult;

// What the user reads when the launcher did not get the test list.
std::string OpeningFailure(const ListOpening& opening, const TEditorTexts& texts) {
    switch (opening.outcome) {
        case ListOpening::Outcome::NoProgramForLists:
            return texts.TestNotOpened + " " + texts.NoProgramForLists;
        case ListOpening::Outcome::LauncherNotFound:
            return texts.TestNotOpened + " " + WithValue(texts.LauncherNotFound, opening.detail);
        case ListOpening::Outcome::Failed:
        case ListOpening::Outcome::Started: break;
    }
    return texts.TestNotOpened + " " + WithValue(texts.LauncherNotStarted, opening.detail);
}
// The launcher's lines as a message shows them: "\r\n" ends a line on Windows.
std::string ReportLines(const std::string& output) {
    std::string text;
    for (const char c : output) {
        if (c != '\r') text += c;
    }
    while (!text.empty() && (text.back() == '\n' || text.back() == ' ')) text.pop_back();
    return text;
}
}  // namespace

// With no section listed there is nothing to test: the record behind the panel is the head or a
// deleted one, and neither may be written. Test then does nothing.
bool TFormZorviEdit::SectionListed() const {
    return LBSectionNames.ItemIndex() != -1 && FCurrentSection &&
           FCurrentSection != &FSections.Head() && !FCurrentSection->Deleted;
}

void TFormZorviEdit::BTestSectionClick() {
    if (!SectionListed()) return;
    if (!StoreSection(FCurrentSection)) return;

    // Only the values go into the test list: the record's stored name stays the name of its
    // section in the open list's file, so the next save still removes that section on a rename.
    const TSection& tested = *FCurrentSection;
    ProfileFile list = ProfileFile::InMemory();
    WriteSectionValues(tested, tested.Name, list);
    list.WriteString(list_format::kConfig, list_format::config::Temp().name, "1");
    list.WriteString(list_format::kConfig, list_format::config::Order().name, tested.Name);
    std::string text;
    if (!list.ComposedText(text)) {
        host_.ShowMessage(Texts.CouldNotWriteTestList + ": " + list.LastError());
        return;
    }

    // The name is claimed by creating the file, and the list goes in through the handle of that
    // creation: a name someone else planted in a shared folder (a file, a folder or a link) is
    // passed over, and nothing is ever written by name into a file another user could swap in.
    const std::string folder = system_.TemporaryDirectory();
    std::string path;
    for (std::uint64_t number = 0;; ++number) {
        path = TestListPath(folder, system_.PathSeparator(), number);
        platform::FileError error;
        const NewFileResult created = system_.CreateNewFile(path, text, error);
        if (created == NewFileResult::Created) break;
        if (created == NewFileResult::Failed) {
            host_.ShowMessage(FileFailureText(Texts.FileFailure, Texts.CouldNotWriteTestList, path,
                                              system_.PathSeparator(), error.kind, error.text));
            return;
        }
    }

    const ListOpening opening = system_.OpenLaunchList(path);
    if (opening.outcome != ListOpening::Outcome::Started) {
        // Nobody will run the list, and nobody but the editor knows it is there.
        system_.RemoveFile(path);
        host_.ShowMessage(OpeningFailure(opening, Texts));
        return;
    }
    if (opening.watch) testRuns_.push_back({tested.Name, opening.watch});
}

void TFormZorviEdit::WatchTestRuns() {
    // A report's message box runs the front end's events, and with them this watch again: the
    // reports wait until the one on screen is answered.
    if (reportingTests_) return;
    reportingTests_ = true;
    struct Reported {
        bool& reporting;
        ~Reported() { reporting = false; }
    } reported{reportingTests_};
    for (std::size_t i = 0; i < testRuns_.size();) {
        platform::LauncherReport report;
        if (!testRuns_[i].launcher->Ended(report)) {
            ++i;
            continue;
        }
        const std::string section = std::move(testRuns_[i].section);
        testRuns_.erase(testRuns_.begin() + static_cast<std::ptrdiff_t>(i));
        const std::string said = ReportLines(report.errorOutput);
        const std::vector<std::string> parts{section, std::to_string(report.exitCode)};
        if (!said.empty()) {
            host_.ShowMessage(FilledIn(Texts.TestReport, parts) + "\n\n" + said);
        } else if (report.exitCode != 0) {
            host_.ShowMessage(FilledIn(Texts.TestFailedSilently, parts));
        }
    }
}

void TFormZorviEdit::BBrowseFileNameClick() {
    // With no section listed the edits belong to no record: what Browse put there would be lost.
    if (!SectionListed()) return;
    OpenDialog1.DefaultExt.clear();
    OpenDialog1.Filter = TranslatedFilter(system_.ProgramFileFilter(), Texts);
    OpenDialog1.FileName.clear();
    if (!host_.ExecuteOpenDialog(OpenDialog1) || OpenDialog1.FileName.empty()) return;
    EFileName.SetText(OpenDialog1.FileName);
    EDefDir.SetText(ProgramFolder(EFileName.Text(), system_.PathSeparator()));
}

}  // namespace zorvi::editor
