// File > Import autostart entries: the programs that the desktop starts at login by itself, taken
// into the list as sections, and their entries turned off on request.
#include <string>
#include <vector>

#include "editor/form_zorvi_edit.h"
#include "list_format/list_words.h"

namespace zorvi::editor {

namespace {

// The one unnamed, empty record that a new list starts with, not yet touched: an import takes its
// place, since it could not be saved without a name anyway.
bool UntouchedNewList(const TFormZorviEdit& form) {
    if (!form.CurrentFileName.empty() || form.Modified) return false;
    int live = 0;
    for (const TSection& record : form.FSections.Live()) {
        if (++live > 1 || !record.Name.empty() || !record.Program.empty()) return false;
    }
    return live == 1;
}

}  // namespace

void TFormZorviEdit::ImportAutostart1Click() {
    const bool replaceBlank = UntouchedNewList(*this);
    if (!replaceBlank && !StoreSection(FCurrentSection)) return;
    const autostart::AutostartScan scan = system_.AutostartPrograms();
    if (scan.programs.empty()) {
        std::string text = Texts.NoAutostart;
        for (const autostart::SkippedEntry& entry : scan.skipped) {
            text += "\n" + entry.file + ": " + entry.reason;
        }
        host_.ShowMessage(text);
        return;
    }

    TAutostartChoice choice;
    choice.Caption = ImportAutostartCaption;
    choice.TurnOffCaption = ImportAutostartTurnOff;
    choice.OkCaption = Texts.Ok;
    choice.CancelCaption = Texts.Cancel;
    for (const autostart::AutostartProgram& program : scan.programs) {
        choice.Entries.push_back({program.name, program.program, program.file});
    }
    if (!host_.ChooseAutostartEntries(choice)) return;

    std::vector<autostart::AutostartProgram> imported;
    std::vector<std::string> names;
    for (std::size_t i = 0; i < scan.programs.size() && i < choice.Entries.size(); ++i) {
        if (!choice.Entries[i].Chosen) continue;
        imported.push_back(scan.programs[i]);
        names.push_back(scan.programs[i].name);
    }
    if (imported.empty()) return;
    if (replaceBlank) FreeSections();

    std::vector<std::string> taken;
    for (const TSection& record : FSections.Live()) taken.push_back(record.Name);
    const int firstNew = static_cast<int>(taken.size());
    names = autostart::SectionNamesFor(names, std::move(taken));
    for (std::size_t i = 0; i < imported.size(); ++i) {
        TSection section;
        section.Name = names[i];
        section.Program = imported[i].program;
        section.Dir = imported[i].directory;
        section.Params = imported[i].params;
        section.Window = std::string(list_format::WindowWordFor(platform::WindowState::Normal));
        section.Priority = std::string(list_format::PriorityWordFor(platform::Priority::Normal));
        FSections.Append(std::move(section));
    }
    FillSectionList();
    SetModified();
    UpdatePanelEnabled();
    LBSectionNames.SetItemIndex(firstNew);
    LBSectionNamesClick();

    // Only now that the programs are in the list: an entry turned off before would leave the
    // program started by nothing if the import had failed.
    if (choice.TurnOff) TurnOffImported(imported);
}

void TFormZorviEdit::TurnOffImported(const std::vector<autostart::AutostartProgram>& imported) {
    std::string failures;
    for (const autostart::AutostartProgram& program : imported) {
        const platform::TurnedOff result = system_.TurnOffAutostartEntry(program);
        if (!result.done) failures += "\n" + program.name + ": " + result.error;
    }
    if (!failures.empty()) host_.ShowMessage(Texts.NotTurnedOff + failures);
}

}  // namespace zorvi::editor
