// File > Import autostart entries: the programs that the desktop starts at login by itself, taken
// into the list as sections, and their entries turned off on request.
#include <string>
#include <vector>

#include "editor/form_zorvi_edit.h"

namespace zorvi::editor {

namespace {

// The one unnamed, empty record that a new list starts with, not yet touched: an import takes its
// place, since it could not be saved without a name anyway.
bool UntouchedNewList(const TFormZorviEdit& form) {
    if (!form.CurrentFileName.empty() || form.Modified) return false;
    int live = 0;
    for (const TSection& record : form.Sections().Live()) {
        if (++live > 1 || !record.Name.empty() || !record.Program.empty()) return false;
    }
    return live == 1;
}

}  // namespace

void TFormZorviEdit::ImportAutostart1Click() {
    const bool replaceBlank = UntouchedNewList(*this);
    if (!replaceBlank && !StoreSection(FCurrentSection)) return;
    autostart::AutostartScan scan = system_.AutostartPrograms();
    if (!replaceBlank) {
        std::vector<autostart::ListedProgram> listed;
        for (const TSection& record : FSections.Live()) {
            listed.push_back({record.Name, record.Program, record.Params});
        }
        autostart::PassOverListed(scan, listed);
    }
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
        const std::string source =
            program.userEntry ? program.file : ImportAutostartSystem + ": " + program.file;
        choice.Entries.push_back({program.name, program.program, source});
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
        FSections.Append(std::move(section));
    }
    FillSectionList();
    SetModified();
    UpdatePanelEnabled();
    LBSectionNames.SetItemIndex(firstNew);
    LBSectionNamesClick();

    // Only once the list that starts them is saved: an entry turned off before would leave the
    // program started by nothing if the list were discarded.
    if (choice.TurnOff) {
        FPendingTurnOff.insert(FPendingTurnOff.end(), imported.begin(), imported.end());
    }
}

void TFormZorviEdit::TurnOffSavedImports() {
    const std::vector<autostart::AutostartProgram> pending = std::move(FPendingTurnOff);
    FPendingTurnOff.clear();
    std::string done;
    std::string failures;
    for (const autostart::AutostartProgram& program : pending) {
        // A section deleted before the save, or given another program, starts it no longer.
        bool listed = false;
        for (const TSection& record : FSections.Live()) {
            listed =
                listed || (record.Program == program.program && record.Params == program.params);
        }
        if (!listed) continue;
        const system_settings::TurnedOff result = system_.TurnOffAutostartEntry(program);
        if (result.done) {
            done += "\n" + program.name + " (" + program.file + ")";
        } else {
            failures += "\n" + program.name + ": " + result.error;
        }
    }
    if (!done.empty()) host_.ShowMessage(ImportAutostartTurnedOff + done);
    if (!failures.empty()) host_.ShowMessage(Texts.NotTurnedOff + failures);
}

}  // namespace zorvi::editor
