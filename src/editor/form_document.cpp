// The document: loading and saving a launch list, and the File menu's commands.
#include <string>
#include <utility>
#include <vector>

#include "editor/file_failure_text.h"
#include "editor/form_zorvi_edit.h"
#include "editor/section_file.h"
#include "list_format/entry_schema.h"
#include "list_format/order_entries.h"
#include "profile/profile_file.h"

namespace zorvi::editor {

// The order key decides which sections are read and in what sequence; each goes into a fresh
// record that is moved into the list. No section is current afterwards: the callers fill the list
// box next, which selects the first line.
void TFormZorviEdit::LoadFile(const std::string& path) {
    ProfileFile file(path);
    ProfileFile::ReadBatch batch(file);
    using namespace list_format;
    const std::string order = file.ReadString(kConfig, config::Order().name);
    const auto visible =
        file.ReadInt(kConfig, config::Visible().name, config::Visible().defaultNumber);
    // Only the low byte counts: 256 & 0xFF is 0 and ticks the box, while -1 gives 255 and leaves
    // it clear.
    CBInvisible.SetChecked((visible & 0xFF) == 0);
    FreeSections();
    for (const std::string& name : list_format::EditorOrderNames(order)) {
        TSection record;
        ReadSection(name, record, file);
        FSections.Append(std::move(record));
    }
    ClearModified();
}

bool TFormZorviEdit::SaveFile(const std::string& path) {
    ProfileFile file(path);
    file.WriteString(list_format::kConfig, list_format::config::Order().name, FSections.Order());
    file.WriteString(list_format::kConfig, list_format::config::Visible().name,
                     CBInvisible.Checked() ? "0" : "1");

    // WriteSection moves each record's stored name on to its current one; a save that does not
    // reach the disk must leave them as they were, so that the next attempt removes the same
    // sections again.
    std::vector<std::string> storedNames;
    for (const TSection& record : FSections.Records()) storedNames.push_back(record.StoredName);
    for (TSection& record : FSections.Records()) WriteSection(record, file, FSections);

    if (!file.Commit()) {
        // No record was added or removed since the names were collected, so both sequences have
        // the same length and the iterator stays in step.
        auto storedName = storedNames.begin();
        for (TSection& record : FSections.Records()) record.StoredName = std::move(*storedName++);
        host_.ShowMessage(FileFailureText(Texts.FileFailure, Texts.CouldNotSave, path,
                                          system_.PathSeparator(), file.LastErrorKind(),
                                          file.LastError()));
        return false;
    }
    ClearModified();
    TurnOffSavedImports();
    return true;
}

// True means that the caller may go on: nothing was changed, the user declined to save, or the
// save succeeded. A cancelled dialog, a refused section name or a failed write gives false.
bool TFormZorviEdit::AskSaveChanges() {
    if (!Modified) return true;
    if (!host_.Confirm(Texts.SaveFirst)) return true;
    return SaveDocument();
}

// This method and SaveDocumentAs call each other, but the exchange ends: SaveDocumentAs sets a
// non-empty name before it comes back here.
bool TFormZorviEdit::SaveDocument() {
    if (CurrentFileName.empty()) return SaveDocumentAs();
    // Edits still in the panel must reach the record before it is written; an empty or duplicate
    // name stops the save before the file is touched.
    if (!StoreSection(FCurrentSection)) return false;
    return SaveFile(CurrentFileName);
}

bool TFormZorviEdit::SaveDocumentAs() {
    SaveDialog1.DefaultExt = "zrv";
    SaveDialog1.Filter = TranslatedFilter(kZorviFilter, Texts);
    SaveDialog1.FileName.clear();
    if (!host_.ExecuteSaveDialog(SaveDialog1) || SaveDialog1.FileName.empty()) return false;
    std::string oldPath = std::exchange(CurrentFileName, SaveDialog1.FileName);
    const bool saved = SaveDocument();
    if (saved) {
        UpdateCaption();
        // Needs CurrentFileName to hold the new path already, since it compares the old path with
        // it.
        FollowLoginEntry(oldPath);
    } else {
        // The list was not written there: it is still the list of its old file.
        CurrentFileName = std::move(oldPath);
    }
    UpdateRunAtLogin();
    return saved;
}

void TFormZorviEdit::NewClick() {
    if (!AskSaveChanges()) return;
    FreeSections();
    CurrentFileName.clear();
    UpdateCaption();
    LBSectionNames.Clear();
    ShowFirstOfNewList();
    // Counts the list box's lines, so the new list's line must be there first.
    UpdatePanelEnabled();
    ClearModified();
    UpdateRunAtLogin();
}

void TFormZorviEdit::Open1Click() {
    if (!AskSaveChanges()) return;
    OpenDialog1.DefaultExt = "zrv";
    OpenDialog1.Filter = TranslatedFilter(kZorviFilter, Texts);
    OpenDialog1.FileName.clear();
    if (!host_.ExecuteOpenDialog(OpenDialog1) || OpenDialog1.FileName.empty()) return;
    CurrentFileName = OpenDialog1.FileName;
    UpdateCaption();
    LoadFile(CurrentFileName);
    FillSectionList();
    UpdatePanelEnabled();
    UpdateRunAtLogin();
}

}  // namespace zorvi::editor
