// Test and Browse: running the shown section through the launcher, and picking its program.
#include <cstdint>
#include <string>

#include "editor/form_zorvi_edit.h"
#include "editor/program_folder.h"
#include "editor/section.h"
#include "editor/section_file.h"
#include "editor/test_list_name.h"
#include "profile/profile_file.h"

namespace zorvi::editor {

namespace {
using platform::ListOpening;
using platform::NewFileResult;

constexpr const char* kMsgNotOpened = "The list could not be opened: ";

// What the user reads when the launcher did not get the test list.
std::string OpeningFailure(const ListOpening& opening) {
    switch (opening.outcome) {
        case ListOpening::Outcome::NoProgramForLists:
            return std::string(kMsgNotOpened) + "no program is set up to run .zrv files. Set up the launcher "
                   "Zorvi.exe to open them, as its documentation tells.";
        case ListOpening::Outcome::LauncherNotFound:
            return std::string(kMsgNotOpened) + "the launcher was not found at " + opening.detail +
                   " nor in PATH. Install Zorvi, or put the launcher zorvi beside the editor.";
        case ListOpening::Outcome::Failed:
        case ListOpening::Outcome::Started:
            break;
    }
    return std::string(kMsgNotOpened) + "the launcher could not be started (" + opening.detail + ").";
}
}  // namespace

// With no section listed there is nothing to test: the record behind the panel is the head or a
// deleted one, and neither may be written. Test then does nothing.
bool TFormZorviEdit::SectionListed() const {
    return LBSectionNames.ItemIndex() != -1 && FCurrentSection && FCurrentSection != FSectionHead &&
           !FCurrentSection->Deleted;
}

void TFormZorviEdit::BTestSectionClick() {
    if (!SectionListed()) return;
    if (!StoreSection(FCurrentSection)) return;

    // The name is claimed by creating the file, so that a name someone else planted in a shared
    // folder (a file, a folder or a link) is passed over and never written through.
    const std::string folder = system_.TemporaryDirectory();
    std::string path;
    std::string error;
    for (std::uint64_t number = 0;; ++number) {
        path = TestListPath(folder, system_.PathSeparator(), number);
        const NewFileResult claim = system_.ClaimNewFile(path, error);
        if (claim == NewFileResult::Created) break;
        if (claim == NewFileResult::Failed) {
            host_.ShowMessage("Could not write the test list: " + error);
            return;
        }
    }

    // A copy goes into the test list, so that the record's stored name stays the name of its
    // section in the open list's file and the next save still removes that section on a rename.
    TSection tested = *FCurrentSection;
    tested.StoredName = tested.Name;
    tested.Next = nullptr;
    ProfileFile file(path);
    WriteSection(tested, file);
    file.WriteString("config", "temp", "1");
    file.WriteString("config", "order", tested.Name);
    if (!file.Commit()) {
        system_.RemoveFile(path);
        host_.ShowMessage("Could not write the test list: " + file.LastError());
        return;
    }
    const ListOpening opening = system_.OpenLaunchList(path);
    if (opening.outcome != ListOpening::Outcome::Started) {
        // Nobody will run the list, and nobody but the editor knows it is there.
        system_.RemoveFile(path);
        host_.ShowMessage(OpeningFailure(opening));
    }
}

void TFormZorviEdit::BBrowseFileNameClick() {
    // With no section listed the edits belong to no record: what Browse put there would be lost.
    if (!SectionListed()) return;
    OpenDialog1.DefaultExt.clear();
    OpenDialog1.Filter = system_.ProgramFileFilter();
    OpenDialog1.FileName.clear();
    if (!host_.ExecuteOpenDialog(OpenDialog1) || OpenDialog1.FileName.empty()) return;
    EFileName.SetText(OpenDialog1.FileName);
    EDefDir.SetText(ProgramFolder(EFileName.Text(), system_.PathSeparator()));
}

}  // namespace zorvi::editor
