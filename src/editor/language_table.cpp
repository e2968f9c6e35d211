/*
 * Ties each key of a language file to the places in the editor where its text belongs, and writes
 * a text into such a place. LanguageTable gathers the keys, in part written out and in part
 * derived from the rows of the entry's keys and condition words, so a row's key name and the
 * control it fills stay paired. Each target holds a plain pointer into the form, to a control or a
 * string, and a kind that tells SetLanguageText how to write there. The table therefore must not
 * be used after the form is gone.
 */
#include "editor/language_table.h"

#include "editor/form_zorvi_edit.h"
#include "list_format/condition_words.h"

namespace zorvi::editor {

namespace {
using Kind = LanguageTarget::Kind;

LanguageTarget Caption(TControl& control) { return {&control, Kind::Caption}; }
LanguageTarget Hint(TControl& control) { return {&control, Kind::Hint}; }
// For a tool button that borrows its menu item's caption: the same text serves both, but the hint
// is stored without the mnemonic marks.
LanguageTarget MenuHint(TControl& control) { return {&control, Kind::MenuHint}; }
// Only radio groups have items; SetLanguageText relies on that.
LanguageTarget Item(TRadioGroup& group, int item) { return {&group, Kind::Item, item}; }
// Texts that belong to no control, such as messages and dialog captions; the control stays null,
// so only the string pointer may be followed for this kind.
LanguageTarget Text(std::string& text) { return {nullptr, Kind::Text, 0, &text}; }

// The More... button and its dialog: the words' captions with the keys of the word tables.
void AddMoreDialog(TFormZorviEdit& f, std::vector<LanguageKey>& table) {
    TMoreTexts& m = f.MoreTexts;
    const auto words = [&table](std::span<const list_format::ConditionWordRow> rows,
                                std::vector<std::string>& captions) {
        // Row i is paired with caption i purely by position, so both must keep the same order. The
        // loop stops at the shorter of the two: with four rows and three captions, the fourth
        // row's key gets no entry.
        for (std::size_t i = 0; i < rows.size() && i < captions.size(); ++i) {
            // data() hands over no length, so the key in the row must be null-terminated, as a
            // view of a string literal is.
            table.push_back({rows[i].captionKey.data(), {Text(captions[i])}});
        }
    };
    table.push_back({"More_Text", {Caption(f.BMore)}});
    table.push_back({"More_Hint", {Hint(f.BMore)}});
    table.push_back({"More_Caption", {Text(m.Caption)}});
    table.push_back({list_format::StartWhenTitle().captionKey.data(), {Text(m.StartWhenTitle)}});
    words(list_format::StartWhenWords(), m.StartWhenWords);
    table.push_back({"StartTimeout_Text", {Text(m.TimeoutCaption)}});
    table.push_back({"StartTimeout_Hint", {Text(m.TimeoutHint)}});
    table.push_back({list_format::OnlyIfTitle().captionKey.data(), {Text(m.OnlyIfTitle)}});
    words(list_format::OnlyIfWords(), m.OnlyIfWords);
}

// The keys of the panel's controls, from the rows of the keys they show. The Linux editor shows
// the window states' tips when the window group changes, so their keys come before the group's.
void AddKeyControls(TFormZorviEdit& f, std::vector<LanguageKey>& table) {
    TEditorTexts& t = f.Texts;
    // Used only for its address, to recognise the window group's turn in the loop; Group is null
    // for keys without a radio group, so those never match.
    const TRadioGroup* tipsBefore = &f.RGWindowPosition;
    for (const TFormZorviEdit::TKeyControls& key : f.KeyControls()) {
        const list_format::EditorControl& editor = key.Row->editor;
        if (key.Group == tipsBefore) {
            table.push_back({"WinPosTip_Norm", {Text(t.WindowTipNormal)}});
            table.push_back({"WinPosTip_Max", {Text(t.WindowTipMaximized)}});
            table.push_back({"WinPosTip_Min", {Text(t.WindowTipMinimized)}});
            table.push_back({"WinPosTip_Hide", {Text(t.WindowTipHidden)}});
            table.push_back({"WinPosTip_NoX11", {Text(t.WindowTipNoX11)}});
            table.push_back({"WinPosTip_XWayland", {Text(t.WindowTipXWaylandOnly)}});
            table.push_back({"WinPosTip_SwayMax", {Text(t.WindowTipSwayMaximized)}});
            table.push_back({"WinPosTip_SwayScratchpad", {Text(t.WindowTipSwayScratchpad)}});
        }
        // A text without a language key stays in English.
        const auto add = [&table](std::string_view name, std::vector<LanguageTarget> targets) {
            // Skipping here lets callers pass each row's key unchecked, even where the row leaves
            // it empty.
            if (!name.empty()) table.push_back({name.data(), std::move(targets)});
        };
        // Label is followed without a check, so every set of key controls needs one; the second
        // label is optional.
        add(editor.captionKey, {Caption(*key.Label)});
        if (key.After) add(editor.afterKey, {Caption(*key.After)});
        // One hint goes to every part of the key, so it shows wherever the pointer rests. A key
        // with a label, an edit and an up-down but no second label gets three targets. Check boxes
        // and radio groups need no mention of their own, because they are the Label themselves.
        std::vector<LanguageTarget> hints;
        // The casts give the braced list a single element type; with mixed pointer types it could
        // not be deduced.
        for (TControl* control :
             {key.Label, static_cast<TControl*>(key.Edit), static_cast<TControl*>(key.UpDown),
              static_cast<TControl*>(key.After)}) {
            if (control) hints.push_back(Hint(*control));
        }
        add(editor.hintKey, std::move(hints));
        // A key without a group adds no items. The word's position is also the item's number, so
        // the group must list its items in the order of the row's words. A word without a language
        // key is skipped without shifting the rest: if only word 1 of three lacks one, items 0 and
        // 2 are still the ones addressed.
        for (std::size_t i = 0; key.Group && i < key.Row->words.size(); ++i) {
            add(key.Row->words[i].languageKey, {Item(*key.Group, static_cast<int>(i))});
        }
    }
}

}  // namespace

// Builds a fresh table on each call from the form's present controls, which takes in those made
// for added keys if KeyControls lists them. The form is not changed here; that happens when the
// targets are passed to SetLanguageText.
std::vector<LanguageKey> LanguageTable(TFormZorviEdit& f) {
    TEditorTexts& t = f.Texts;
    std::vector<LanguageKey> table = {
        {"MenuFile_Text", {Caption(f.File1)}},
        {"MenuNew_Text", {Caption(f.New), MenuHint(f.TBNew)}},
        {"MenuOpen_Text", {Caption(f.Open1), MenuHint(f.TBOpen)}},
        {"MenuSave_Text", {Caption(f.Save1), MenuHint(f.TBSave)}},
        {"MenuSaveAs_Text", {Caption(f.SaveAs)}},
        {"RunAtLogin_Text", {Caption(f.RunAtLogin1)}},
        {"MenuImportAutostart_Text", {Caption(f.ImportAutostart1)}},
        {"ImportAutostart_Caption", {Text(f.ImportAutostartCaption)}},
        {"ImportAutostart_TurnOff", {Text(f.ImportAutostartTurnOff)}},
        {"ImportAutostart_System", {Text(f.ImportAutostartSystem)}},
        {"ImportAutostart_TurnedOff", {Text(f.ImportAutostartTurnedOff)}},
        {"MenuLastRuns_Text", {Caption(f.LastRuns1)}},
        {"LastRuns_Caption", {Text(t.LastRunsCaption)}},
        {"LastRuns_When", {Text(t.LastRunsWhen)}},
        {"LastRuns_Length", {Text(t.LastRunsLength)}},
        {"LastRuns_Problems", {Text(t.LastRunsProblems)}},
        {"LastRuns_NoProblem", {Text(t.LastRunsNoProblem)}},
        {"LastRuns_Cut", {Text(t.LastRunsCut)}},
        {"LastRuns_Picture", {Text(t.LastRunsPicture)}},
        {"LastRuns_Close", {Text(t.LastRunsClose)}},
        {"LastRuns_SvgPictures", {Text(t.SvgPictures)}},
        {"Msg_LastRunsUnsaved", {Text(t.LastRunsUnsaved)}},
        {"Msg_NoRuns", {Text(t.NoRuns)}},
        {"Msg_NoRunsFolder", {Text(t.NoRunsFolder)}},
        {"MenuExit_Text", {Caption(f.Exit1)}},
        {"MenuLanguage_Text", {Caption(f.Language1)}},
        {"MenuLanguageFile_Text", {Caption(f.Lfile)}},
        {"MenuHelp_Text", {Caption(f.Help1)}},
        {"MenuHelpAbout_Text", {Caption(f.About1), MenuHint(f.TBAbout)}},
        {"Invisible_Text", {Caption(f.CBInvisible)}},
        {"Invisible_Hint", {Hint(f.CBInvisible)}},
    };
    AddKeyControls(f, table);
    AddMoreDialog(f, table);
    // Kept apart from the first block so that the keys of the panel and the More dialog stand
    // between the two; the order of the result is that of the appends.
    const std::vector<LanguageKey> rest = {
        {"New_Text", {Caption(f.BNewSection)}},
        {"New_Hint", {Hint(f.BNewSection)}},
        {"Delete_Text", {Caption(f.BDeleteSection)}},
        {"Delete_Hint", {Hint(f.BDeleteSection)}},
        {"Test_Text", {Caption(f.BTestSection)}},
        {"Test_Hint", {Hint(f.BTestSection)}},
        {"Up_Hint", {Hint(f.BBUp)}},
        {"Down_Hint", {Hint(f.BBDown)}},
        {"List_Hint", {Hint(f.LBSectionNames)}},
        {"BrowseFile_Hint", {Hint(f.BBrowseFileName)}},
        {"EditName_Hint", {Hint(f.ESectionName)}},
        {"LoginFollows_Message", {Text(t.LoginFollows)}},
        {"TestReport_Message", {Text(t.TestReport)}},
        {"TestFailedSilently_Message", {Text(t.TestFailedSilently)}},
        {"Msg_EmptyName", {Text(t.EmptyName)}},
        {"Msg_DuplicateName", {Text(t.DuplicateName)}},
        {"Msg_SaveFirst", {Text(t.SaveFirst)}},
        {"Msg_CouldNotSave", {Text(t.CouldNotSave)}},
        {"Msg_LoginNotSet", {Text(t.LoginNotSet)}},
        {"Msg_LoginNotStopped", {Text(t.LoginNotStopped)}},
        {"Msg_NoAutostart", {Text(t.NoAutostart)}},
        {"Msg_NotTurnedOff", {Text(t.NotTurnedOff)}},
        {"Msg_TestListNotWritten", {Text(t.CouldNotWriteTestList)}},
        {"Msg_TestNotOpened", {Text(t.TestNotOpened)}},
        {"Msg_NoProgramForLists", {Text(t.NoProgramForLists)}},
        {"Msg_LauncherNotFound", {Text(t.LauncherNotFound)}},
        {"Msg_LauncherNotStarted", {Text(t.LauncherNotStarted)}},
        {"Msg_LanguageSettingInvalid", {Text(t.LanguageSettingInvalid)}},
        {"Msg_LanguageNotWritten", {Text(t.LanguageSettingNotWritten)}},
        {"Why_IsFolder", {Text(t.FileFailure.IsFolder)}},
        {"Why_NoAccess", {Text(t.FileFailure.NoAccess)}},
        {"Why_DiskFull", {Text(t.FileFailure.DiskFull)}},
        {"Why_FolderMissing", {Text(t.FileFailure.FolderMissing)}},
        {"Why_Refused", {Text(t.FileFailure.Refused)}},
        {"Why_Details", {Text(t.FileFailure.Details)}},
        {"Dialog_Confirm", {Text(t.Confirm)}},
        {"Dialog_OK", {Text(t.Ok)}},
        {"Dialog_Cancel", {Text(t.Cancel)}},
        {"Filter_ZorviFiles", {Text(t.ZorviFiles)}},
        {"Filter_LanguageFiles", {Text(t.LanguageFiles)}},
        {"Filter_Programs", {Text(t.Programs)}},
        {"Filter_AllFiles", {Text(t.AllFiles)}},
        {"About_Caption", {Text(t.AboutCaption)}},
        {"About_ProgramLabel", {Text(t.AboutProgramLabel)}},
        {"About_Program", {Text(t.AboutProgram)}},
        {"About_ListsLabel", {Text(t.AboutListsLabel)}},
        {"About_Lists", {Text(t.AboutLists)}},
        {"About_Text1", {Text(t.AboutText1)}},
        {"About_Text2", {Text(t.AboutText2)}},
        {"About_Text3", {Text(t.AboutText3)}},
        {"ThousandsSeparator", {Text(t.ThousandsSeparator)}},
    };
    table.insert(table.end(), rest.begin(), rest.end());
    return table;
}

// Drops each "&" that marks a mnemonic and keeps the character after it: "Save &as..." becomes
// "Save as...". A doubled "&&" yields one "&", since the second is copied as an ordinary
// character, and a lone "&" at the very end stays.
std::string WithoutMnemonics(std::string_view caption) {
    std::string text;
    // The result is never longer than the caption, so this one allocation is enough.
    text.reserve(caption.size());
    for (std::size_t i = 0; i < caption.size(); ++i) {
        if (caption[i] == '&' && i + 1 < caption.size()) ++i;
        text += caption[i];
    }
    return text;
}

// Which members of target are read depends on its kind: Text needs a string pointer, the others a
// control, and Item also the item's number. Targets from the helpers above meet this.
void SetLanguageText(const LanguageTarget& target, const std::string& text) {
    switch (target.kind) {
        case Kind::Caption: target.control->SetCaption(text); break;
        case Kind::Hint: target.control->SetHint(text); break;
        case Kind::MenuHint: target.control->SetHint(WithoutMnemonics(text)); break;
        case Kind::Item:
            // The cast is not checked at run time, so a target of this kind made with another sort
            // of control would be undefined behaviour.
            static_cast<TRadioGroup*>(target.control)->SetItemText(target.item, text);
            break;
        // Assigns to the form's own string, so whoever reads that string later gets the new text;
        // nothing already on screen is touched here.
        case Kind::Text: *target.text = text; break;
    }
}

}  // namespace zorvi::editor
