// Language files: which texts each key replaces, what a file leaves alone, and choosing a file.
#include <gtest/gtest.h>

#include <map>
#include <set>
#include <string>
#include <vector>

#include "editor/language_table.h"
#include "editor_fixture.h"
#include "profile/profile_file.h"

namespace zorvi::editor::test::test_language {
namespace {

using system_settings::SettingRead;
using system_settings::SettingWrite;
using Texts = std::map<std::string, std::string>;

// Every key in the order it is read, with the texts it sets.
const struct {
    // TheTableHasEveryKeyInOrder holds this list against the editor's own key table, entry by
    // entry, so a key added, removed or moved there needs the same change here.
    const char* key;
    // Each target is a name under which Snapshot files a text: a control's name plus .caption,
    // .hint or .itemN, or one of the dialog and texts names. A misspelt target makes the
    // comparison fail, because no change is found under it. One key may set several texts, as
    // FreeMegs_Hint does with four hints.
    std::vector<std::string> targets;
} kKeys[] = {
    {"MenuFile_Text", {"File1.caption"}},
    {"MenuNew_Text", {"New.caption", "TBNew.hint"}},
    {"MenuOpen_Text", {"Open1.caption", "TBOpen.hint"}},
    {"MenuSave_Text", {"Save1.caption", "TBSave.hint"}},
    {"MenuSaveAs_Text", {"SaveAs.caption"}},
    {"RunAtLogin_Text", {"RunAtLogin1.caption"}},
    {"MenuImportAutostart_Text", {"ImportAutostart1.caption"}},
    {"ImportAutostart_Caption", {"import dialog.caption"}},
    {"ImportAutostart_TurnOff", {"import dialog.turn off"}},
    {"ImportAutostart_System", {"import dialog.system entry"}},
    {"ImportAutostart_TurnedOff", {"import.turned off"}},
    {"MenuLastRuns_Text", {"LastRuns1.caption"}},
    {"LastRuns_Caption", {"texts.LastRunsCaption"}},
    {"LastRuns_When", {"texts.LastRunsWhen"}},
    {"LastRuns_Length", {"texts.LastRunsLength"}},
    {"LastRuns_Problems", {"texts.LastRunsProblems"}},
    {"LastRuns_NoProblem", {"texts.LastRunsNoProblem"}},
    {"LastRuns_Cut", {"texts.LastRunsCut"}},
    {"LastRuns_Picture", {"texts.LastRunsPicture"}},
    {"LastRuns_Close", {"texts.LastRunsClose"}},
    {"LastRuns_SvgPictures", {"texts.SvgPictures"}},
    {"Msg_LastRunsUnsaved", {"texts.LastRunsUnsaved"}},
    {"Msg_NoRuns", {"texts.NoRuns"}},
    {"Msg_NoRunsFolder", {"texts.NoRunsFolder"}},
    {"MenuExit_Text", {"Exit1.caption"}},
    {"MenuLanguage_Text", {"Language1.caption"}},
    {"MenuLanguageFile_Text", {"Lfile.caption"}},
    {"MenuHelp_Text", {"Help1.caption"}},
    {"MenuHelpAbout_Text", {"About1.caption", "TBAbout.hint"}},
    {"Invisible_Text", {"CBInvisible.caption"}},
    {"Invisible_Hint", {"CBInvisible.hint"}},
    {"Disabled_Text", {"CBDisabled.caption"}},
    {"Disabled_Hint", {"CBDisabled.hint"}},
    {"FileName_Text", {"LFileName.caption"}},
    {"FileName_Hint", {"LFileName.hint", "EFileName.hint"}},
    {"FileDir_Text", {"LDefDir.caption"}},
    {"FileDir_Hint", {"LDefDir.hint", "EDefDir.hint"}},
    {"CMDLine_Text", {"LCommandLine.caption"}},
    {"CMDLine_Hint", {"LCommandLine.hint", "ECommandLine.hint"}},
    {"WinPosTip_Norm", {"texts.WindowTipNormal"}},
    {"WinPosTip_Max", {"texts.WindowTipMaximized"}},
    {"WinPosTip_Min", {"texts.WindowTipMinimized"}},
    {"WinPosTip_Hide", {"texts.WindowTipHidden"}},
    {"WinPosTip_NoX11", {"texts.WindowTipNoX11"}},
    {"WinPosTip_XWayland", {"texts.WindowTipXWaylandOnly"}},
    {"WinPosTip_SwayMax", {"texts.WindowTipSwayMaximized"}},
    {"WinPosTip_SwayScratchpad", {"texts.WindowTipSwayScratchpad"}},
    {"WinPos_Text", {"RGWindowPosition.caption"}},
    {"WinPos_Hint", {"RGWindowPosition.hint"}},
    {"WinPos_Norm", {"RGWindowPosition.item0"}},
    {"WinPos_Max", {"RGWindowPosition.item1"}},
    {"WinPos_Min", {"RGWindowPosition.item2"}},
    {"WinPos_Hide", {"RGWindowPosition.item3"}},
    {"Priority_Text", {"RGPriority.caption"}},
    {"Priority_Hint", {"RGPriority.hint"}},
    {"Priority_Idle", {"RGPriority.item0"}},
    {"Priority_Norm", {"RGPriority.item1"}},
    {"Priority_High", {"RGPriority.item2"}},
    {"Priority_Real", {"RGPriority.item3"}},
    {"PauseBefore_Text", {"LPauseBefore.caption"}},
    {"PauseBefore_Hint", {"LPauseBefore.hint", "EPauseBefore.hint", "UDPauseBefore.hint"}},
    {"PauseAfter_Text", {"LPauseAfter.caption"}},
    {"PauseAfter_Hint", {"LPauseAfter.hint", "EPauseAfter.hint", "UDPauseAfter.hint"}},
    {"FreeMegs_Text1", {"LFree.caption"}},
    {"FreeMegs_Text2", {"LFreeMegs.caption"}},
    {"FreeMegs_Hint", {"LFree.hint", "EFreeMegs.hint", "UDFreeMegs.hint", "LFreeMegs.hint"}},
    {"Wait_Text", {"RGWait.caption"}},
    {"Wait_Hint", {"RGWait.hint"}},
    {"Wait_None", {"RGWait.item0"}},
    {"Wait_Window", {"RGWait.item1"}},
    {"Wait_Exit", {"RGWait.item2"}},
    {"Wait_Settled", {"RGWait.item3"}},
    {"WaitTimeout_Text", {"LWaitTimeout.caption"}},
    {"WaitTimeout_Hint", {"LWaitTimeout.hint", "EWaitTimeout.hint", "UDWaitTimeout.hint"}},
    {"More_Text", {"BMore.caption"}},
    {"More_Hint", {"BMore.hint"}},
    {"More_Caption", {"more dialog.caption"}},
    {"StartWhen_Text", {"more dialog.start when"}},
    {"StartWhenIdle_Text", {"more dialog.start when 0"}},
    {"StartWhenTray_Text", {"more dialog.start when 1"}},
    {"StartWhenNetwork_Text", {"more dialog.start when 2"}},
    {"StartWhenBus_Text", {"more dialog.start when 3"}},
    {"StartTimeout_Text", {"more dialog.timeout"}},
    {"StartTimeout_Hint", {"more dialog.timeout hint"}},
    {"OnlyIf_Text", {"more dialog.only if"}},
    {"OnlyIfAcPower_Text", {"more dialog.only if 0"}},
    {"OnlyIfBattery_Text", {"more dialog.only if 1"}},
    {"OnlyIfHost_Text", {"more dialog.only if 2"}},
    {"OnlyIfX11_Text", {"more dialog.only if 3"}},
    {"OnlyIfWayland_Text", {"more dialog.only if 4"}},
    {"OnlyIfDesktop_Text", {"more dialog.only if 5"}},
    {"OnlyIfExists_Text", {"more dialog.only if 6"}},
    {"OnlyIfNotRunning_Text", {"more dialog.only if 7"}},
    {"New_Text", {"BNewSection.caption"}},
    {"New_Hint", {"BNewSection.hint"}},
    {"Delete_Text", {"BDeleteSection.caption"}},
    {"Delete_Hint", {"BDeleteSection.hint"}},
    {"Test_Text", {"BTestSection.caption"}},
    {"Test_Hint", {"BTestSection.hint"}},
    {"Up_Hint", {"BBUp.hint"}},
    {"Down_Hint", {"BBDown.hint"}},
    {"List_Hint", {"LBSectionNames.hint"}},
    {"BrowseFile_Hint", {"BBrowseFileName.hint"}},
    {"EditName_Hint", {"ESectionName.hint"}},
    {"LoginFollows_Message", {"texts.LoginFollows"}},
    {"TestReport_Message", {"texts.TestReport"}},
    {"TestFailedSilently_Message", {"texts.TestFailedSilently"}},
    {"Msg_EmptyName", {"texts.EmptyName"}},
    {"Msg_DuplicateName", {"texts.DuplicateName"}},
    {"Msg_SaveFirst", {"texts.SaveFirst"}},
    {"Msg_CouldNotSave", {"texts.CouldNotSave"}},
    {"Msg_LoginNotSet", {"texts.LoginNotSet"}},
    {"Msg_LoginNotStopped", {"texts.LoginNotStopped"}},
    {"Msg_NoAutostart", {"texts.NoAutostart"}},
    {"Msg_NotTurnedOff", {"texts.NotTurnedOff"}},
    {"Msg_TestListNotWritten", {"texts.CouldNotWriteTestList"}},
    {"Msg_TestNotOpened", {"texts.TestNotOpened"}},
    {"Msg_NoProgramForLists", {"texts.NoProgramForLists"}},
    {"Msg_LauncherNotFound", {"texts.LauncherNotFound"}},
    {"Msg_LauncherNotStarted", {"texts.LauncherNotStarted"}},
    {"Msg_LanguageSettingInvalid", {"texts.LanguageSettingInvalid"}},
    {"Msg_LanguageNotWritten", {"texts.LanguageSettingNotWritten"}},
    {"Why_IsFolder", {"texts.FileFailure.IsFolder"}},
    {"Why_NoAccess", {"texts.FileFailure.NoAccess"}},
    {"Why_DiskFull", {"texts.FileFailure.DiskFull"}},
    {"Why_FolderMissing", {"texts.FileFailure.FolderMissing"}},
    {"Why_Refused", {"texts.FileFailure.Refused"}},
    {"Why_Details", {"texts.FileFailure.Details"}},
    {"Dialog_Confirm", {"texts.Confirm"}},
    {"Dialog_OK", {"texts.Ok"}},
    {"Dialog_Cancel", {"texts.Cancel"}},
    {"Filter_ZorviFiles", {"texts.ZorviFiles"}},
    {"Filter_LanguageFiles", {"texts.LanguageFiles"}},
    {"Filter_Programs", {"texts.Programs"}},
    {"Filter_AllFiles", {"texts.AllFiles"}},
    {"About_Caption", {"texts.AboutCaption"}},
    {"About_ProgramLabel", {"texts.AboutProgramLabel"}},
    {"About_Program", {"texts.AboutProgram"}},
    {"About_ListsLabel", {"texts.AboutListsLabel"}},
    {"About_Lists", {"texts.AboutLists"}},
    {"About_Text1", {"texts.AboutText1"}},
    {"About_Text2", {"texts.AboutText2"}},
    {"About_Text3", {"texts.AboutText3"}},
    // The grouping shows in the wait's timeout, a number of five digits.
    {"ThousandsSeparator", {"texts.ThousandsSeparator", "EWaitTimeout.text"}},
};

// The texts that belong to no control, by name.
std::vector<std::pair<std::string, const std::string*>> TextFields(const TEditorTexts& t) {
    // Bound by reference, not copied, since the addresses returned below must point into t and
    // outlive this call.
    const FileFailureWords& w = t.FileFailure;
    // The pointers stay good only as long as t does, so pass an object that lives on, not a
    // temporary. Snapshot puts "texts." before each name, which gives the targets in kKeys:
    // FileFailure.Details becomes texts.FileFailure.Details. A field left out here goes unnoticed
    // when a language file changes it.
    return {{"EmptyName", &t.EmptyName},
            {"DuplicateName", &t.DuplicateName},
            {"SaveFirst", &t.SaveFirst},
            {"NoAutostart", &t.NoAutostart},
            {"NotTurnedOff", &t.NotTurnedOff},
            {"LoginFollows", &t.LoginFollows},
            {"TestReport", &t.TestReport},
            {"TestFailedSilently", &t.TestFailedSilently},
            {"CouldNotSave", &t.CouldNotSave},
            {"CouldNotWriteTestList", &t.CouldNotWriteTestList},
            {"LoginNotSet", &t.LoginNotSet},
            {"LoginNotStopped", &t.LoginNotStopped},
            {"TestNotOpened", &t.TestNotOpened},
            {"NoProgramForLists", &t.NoProgramForLists},
            {"LauncherNotFound", &t.LauncherNotFound},
            {"LauncherNotStarted", &t.LauncherNotStarted},
            {"LanguageSettingInvalid", &t.LanguageSettingInvalid},
            {"LanguageSettingNotWritten", &t.LanguageSettingNotWritten},
            {"FileFailure.IsFolder", &w.IsFolder},
            {"FileFailure.NoAccess", &w.NoAccess},
            {"FileFailure.DiskFull", &w.DiskFull},
            {"FileFailure.FolderMissing", &w.FolderMissing},
            {"FileFailure.Refused", &w.Refused},
            {"FileFailure.Details", &w.Details},
            {"Confirm", &t.Confirm},
            {"Ok", &t.Ok},
            {"Cancel", &t.Cancel},
            {"ZorviFiles", &t.ZorviFiles},
            {"LanguageFiles", &t.LanguageFiles},
            {"Programs", &t.Programs},
            {"AllFiles", &t.AllFiles},
            {"AboutCaption", &t.AboutCaption},
            {"AboutProgramLabel", &t.AboutProgramLabel},
            {"AboutProgram", &t.AboutProgram},
            {"AboutListsLabel", &t.AboutListsLabel},
            {"AboutLists", &t.AboutLists},
            {"AboutText1", &t.AboutText1},
            {"AboutText2", &t.AboutText2},
            {"AboutText3", &t.AboutText3},
            {"WindowTipNormal", &t.WindowTipNormal},
            {"WindowTipMaximized", &t.WindowTipMaximized},
            {"WindowTipMinimized", &t.WindowTipMinimized},
            {"WindowTipHidden", &t.WindowTipHidden},
            {"WindowTipNoX11", &t.WindowTipNoX11},
            {"WindowTipXWaylandOnly", &t.WindowTipXWaylandOnly},
            {"WindowTipSwayMaximized", &t.WindowTipSwayMaximized},
            {"WindowTipSwayScratchpad", &t.WindowTipSwayScratchpad},
            {"ThousandsSeparator", &t.ThousandsSeparator},
            {"LastRunsCaption", &t.LastRunsCaption},
            {"LastRunsWhen", &t.LastRunsWhen},
            {"LastRunsLength", &t.LastRunsLength},
            {"LastRunsProblems", &t.LastRunsProblems},
            {"LastRunsNoProblem", &t.LastRunsNoProblem},
            {"LastRunsCut", &t.LastRunsCut},
            {"LastRunsPicture", &t.LastRunsPicture},
            {"LastRunsClose", &t.LastRunsClose},
            {"SvgPictures", &t.SvgPictures},
            {"LastRunsUnsaved", &t.LastRunsUnsaved},
            {"NoRuns", &t.NoRuns},
            {"NoRunsFolder", &t.NoRunsFolder}};
}

// The tests work by difference: Snapshot flattens the window's texts and some of its state into
// one map, Apply loads a language file through the setting, and Changes tells what differs in a
// second snapshot. Comparing whole maps shows that nothing else recorded here moved, not just that
// the text in question did.
class Language : public EditorTest {
protected:
    // Snapshot sees only the controls listed here. If a control with a language key were absent,
    // its change would be expected but not recorded, and the test of that key would fail; one
    // without a key would just go unwatched.
    std::vector<TControl*> AllControls() {
        TFormZorviEdit& f = form;
        return {&f.EFileName,      &f.EDefDir,
                &f.ECommandLine,   &f.EPauseBefore,
                &f.EPauseAfter,    &f.EFreeMegs,
                &f.UDPauseBefore,  &f.UDPauseAfter,
                &f.UDFreeMegs,     &f.RGWindowPosition,
                &f.RGPriority,     &f.BBrowseFileName,
                &f.LFileName,      &f.LDefDir,
                &f.LCommandLine,   &f.LPauseBefore,
                &f.LPauseAfter,    &f.LFree,
                &f.LFreeMegs,      &f.CBInvisible,
                &f.ESectionName,   &f.CBDisabled,
                &f.BBUp,           &f.BBDown,
                &f.LBSectionNames, &f.BNewSection,
                &f.BDeleteSection, &f.BTestSection,
                &f.File1,          &f.New,
                &f.Open1,          &f.Save1,
                &f.SaveAs,         &f.Exit1,
                &f.Language1,      &f.Lfile,
                &f.Help1,          &f.About1,
                &f.TBNew,          &f.TBOpen,
                &f.TBSave,         &f.TBAbout,
                &f.RGWait,         &f.LWaitTimeout,
                &f.EWaitTimeout,   &f.UDWaitTimeout,
                &f.RunAtLogin1,    &f.ImportAutostart1,
                &f.LastRuns1,      &f.BMore};
    }
    // Every text of the window, and what else a language file must not touch.
    Texts Snapshot() {
        Texts texts;
        for (TControl* control : AllControls()) {
            texts[control->Name() + ".caption"] = control->Caption();
            texts[control->Name() + ".hint"] = control->Hint();
            texts[control->Name() + ".enabled"] = control->Enabled() ? "yes" : "no";
        }
        // Item texts are named by position, so WinPos_Max is RGWindowPosition.item1. The chosen
        // index is recorded as well, because replacing an item's text could lose the selection.
        for (TRadioGroup* group : {&form.RGWindowPosition, &form.RGPriority, &form.RGWait}) {
            for (std::size_t i = 0; i < group->Items().size(); ++i) {
                texts[group->Name() + ".item" + std::to_string(i)] = group->Items()[i];
            }
            texts[group->Name() + ".itemIndex"] = std::to_string(group->ItemIndex());
        }
        texts["import dialog.caption"] = form.ImportAutostartCaption;
        texts["import dialog.turn off"] = form.ImportAutostartTurnOff;
        texts["import dialog.system entry"] = form.ImportAutostartSystem;
        texts["import.turned off"] = form.ImportAutostartTurnedOff;
        const TMoreTexts& more = form.MoreTexts;
        texts["more dialog.caption"] = more.Caption;
        texts["more dialog.start when"] = more.StartWhenTitle;
        texts["more dialog.timeout"] = more.TimeoutCaption;
        texts["more dialog.timeout hint"] = more.TimeoutHint;
        texts["more dialog.only if"] = more.OnlyIfTitle;
        // The number appended is the word's index, which ties the order of StartWhenWords to the
        // keys: StartWhenTray_Text must land at index 1.
        for (std::size_t i = 0; i < more.StartWhenWords.size(); ++i) {
            texts["more dialog.start when " + std::to_string(i)] = more.StartWhenWords[i];
        }
        for (std::size_t i = 0; i < more.OnlyIfWords.size(); ++i) {
            texts["more dialog.only if " + std::to_string(i)] = more.OnlyIfWords[i];
        }
        for (const auto& [name, text] : TextFields(form.Texts)) texts["texts." + name] = *text;
        texts["EWaitTimeout.text"] = form.EWaitTimeout.Text();
        // Part of the snapshot because applying a language must not make the open list count as
        // changed.
        texts["Modified"] = form.Modified ? "yes" : "no";
        return texts;
    }
    // Gives the names whose text differs, with the new text: File1.caption going from "&File" to
    // "Datei" yields one entry, File1.caption with "Datei". Both maps need the same names. A name
    // found only in after makes at() throw, and one found only in before is not reported, so the
    // number of radio items and dialog words must stay the same between two snapshots.
    static Texts Changes(const Texts& before, const Texts& after) {
        Texts changed;
        for (const auto& [name, text] : after) {
            if (before.at(name) != text) changed[name] = text;
        }
        return changed;
    }
    // Writes the file into the fixture's folder and hands back its path for Apply or for the
    // setting. A second call with the same name replaces the content, which the loop over kKeys
    // counts on.
    std::string LanguageFile(const std::string& name, const std::string& text) {
        const std::string path = folder.File(name);
        WriteBytes(path, text);
        return path;
    }
    // Goes the way of a stored setting, without the file dialog. Nothing is set back first: texts
    // from an earlier Apply stay until a later file gives them a new value.
    void Apply(const std::string& path) {
        system.languageSetting = {SettingRead::Status::Found, path};
        form.ApplyLanguage();
    }
};

TEST_F(Language, TheTableHasEveryKeyInOrder) {
    Start();
    const std::vector<LanguageKey> table = LanguageTable(form);
    // Must stop the test on a mismatch, because the loop below indexes kKeys by the table's size
    // and would run past its end if the table were longer.
    ASSERT_EQ(table.size(), std::size(kKeys));
    for (std::size_t i = 0; i < table.size(); ++i) EXPECT_STREQ(table[i].key, kKeys[i].key) << i;
}

TEST_F(Language, EachKeySetsExactlyItsTextsAndNothingElse) {
    // Maximized and high are chosen, items 1 and 2 of their groups, so that a selection falling
    // back to the first item would be seen.
    StartWith("[config]\norder=Mail\n[Mail]\nprogram=m\nwindow=max\npriority=high\n");
    for (const auto& entry : kKeys) {
        // The text names its own key, so it differs from the built-in text and from what the other
        // keys have set.
        const std::string text = std::string("text of ") + entry.key;
        const std::string path =
            LanguageFile("one.lng", std::string("[ZorviEdit]\n") + entry.key + "=" + text + "\n");
        // Taken anew in each pass, since the texts of the earlier keys are still in place and must
        // not count as changes of this one.
        const Texts before = Snapshot();
        Apply(path);
        Texts expected;
        for (const std::string& target : entry.targets) expected[target] = text;
        // The separator does not replace the field's content but goes into it. The timeout of
        // 60000 is shown in two groups, so the field reads 60, then the separator text, then 000.
        // This overwrites the plain text that the loop above entered for the target.
        if (expected.contains("EWaitTimeout.text"))
            expected["EWaitTimeout.text"] = "60" + text + "000";
        // Catches both ways to fail: a target that kept its text, and a changed text that is no
        // target of the key.
        EXPECT_EQ(Changes(before, Snapshot()), expected) << entry.key;
    }
    EXPECT_TRUE(host.TakeMessages().empty());
}

// The radio item of the shown section's window position changes its text and stays chosen,
// without the click that would mark the list changed.
TEST_F(Language, RadioItemTextsChangeWithoutChangingTheChoiceOrFiringEvents) {
    StartWith("[config]\norder=Mail\n[Mail]\nprogram=m\nwindow=max\n");
    int clicks = 0;
    // Set after StartWith, so that clicks raised while the list is loaded are not counted.
    form.RGWindowPosition.OnClick = [&] { ++clicks; };
    Apply(LanguageFile("de.lng", "[ZorviEdit]\nWinPos_Max=Maximiert\n"));
    EXPECT_EQ(form.RGWindowPosition.Items()[1], "Maximiert");
    // window=max stands at index 1, the very item whose text is replaced, which is where a group
    // that rebuilds its items would lose the choice.
    EXPECT_EQ(form.RGWindowPosition.ItemIndex(), 1);
    EXPECT_EQ(clicks, 0);
    EXPECT_FALSE(SaveEnabled());
}

TEST_F(Language, WhatAFileDoesNotSayLeavesTheTextsAsTheyAre) {
    const struct {
        const char* what;
        const char* file;  // nullptr: no file at the path
    } cases[] = {
        {"no such file", nullptr},
        {"no section ZorviEdit", "[Other]\nMenuFile_Text=Datei\n"},
        {"an empty value", "[ZorviEdit]\nMenuFile_Text=\nTest_Text=   \n"},
        {"a key of another section", "[ZorviEdit]\n[Other]\nMenuFile_Text=Datei\n"},
        {"unknown keys only",
         "[ZorviEdit]\nLanguage_Text=Sprache\nLfile_Text=Sprachdatei...\nAbout=x\n"},
        {"an empty file", ""},
    };
    Start();
    // One snapshot serves all cases: each must leave the texts as built in, so none hands a
    // changed window to the next.
    const Texts builtIn = Snapshot();
    for (const auto& c : cases) {
        const std::string path = folder.File("case.lng");
        // Clears what the case before wrote, or a case without a file would read that one.
        // Removing a path that does not exist returns false and is no error, as in the first pass.
        std::filesystem::remove(path);
        // Tests the pointer, not the text: the empty string is a file of no bytes, nullptr is no
        // file.
        if (c.file) WriteBytes(path, c.file);
        Apply(path);
        // An empty value, or one of blanks only, counts as not given, so an unfinished line in a
        // file shows the built-in text rather than a bare button.
        EXPECT_EQ(Snapshot(), builtIn) << c.what;
    }
    EXPECT_TRUE(host.TakeMessages().empty());
}

TEST_F(Language, SectionAndKeyNamesMatchWithoutRegardToCaseAndLongValuesAreKeptWhole) {
    Start();
    // 600 characters; the comparison at the end fails if reading cuts the value anywhere.
    const std::string longText(600, 'x');
    Apply(LanguageFile(
        "case.lng",
        "[zorviedit]\nmenufile_text=Datei\nMENUNEW_TEXT=Neu\nTest_Hint=" + longText + "\n"));
    EXPECT_EQ(form.File1.Caption(), "Datei");
    EXPECT_EQ(form.New.Caption(), "Neu");
    EXPECT_EQ(form.TBNew.Hint(), "Neu");
    EXPECT_EQ(form.BTestSection.Hint(), longText);
}

// "&" marks a menu item's Alt letter and "&&" is a literal "&". A menu caption that a tool button
// also shows as its hint reaches the hint without the marks; a hint of its own is taken as written.
TEST_F(Language, MenuCaptionsKeepTheirAltLettersAndToolButtonHintsShowThemPlain) {
    Start();
    Apply(LanguageFile("marks.lng",
                       "[ZorviEdit]\nMenuNew_Text=&Neu\nMenuSave_Text=Sichern && &Weiter\n"
                       "MenuOpen_Text=Oeffnen&\nTest_Hint=Tom & Jerry\n"));
    const struct {
        // A reference, so the rows read the form's own controls. The strings beside it are what
        // Caption() and Hint() must return, and an empty one means that the control has no such
        // text.
        const TControl& control;
        std::string caption;
        std::string hint;
    } cases[] = {
        {form.New, "&Neu", ""},
        {form.TBNew, "", "Neu"},
        {form.Save1, "Sichern && &Weiter", ""},
        {form.TBSave, "", "Sichern & Weiter"},
        {form.TBOpen, "", "Oeffnen&"},  // a mark with no letter after it stays
        {form.BTestSection, "Test", "Tom & Jerry"},
    };
    for (const auto& c : cases) {
        EXPECT_EQ(c.control.Caption(), c.caption) << c.control.Name();
        EXPECT_EQ(c.control.Hint(), c.hint) << c.control.Name();
    }
}

// The text is read from left to right: "&&" gives one "&" and uses up both, a single "&" before a
// letter is dropped, and one at the end stays. "&&&x" is thus the pair "&&" followed by "&x",
// which leaves "&x".
TEST(Mnemonics, ATextWithoutMarksReadsAsTheUserSeesIt) {
    const struct {
        const char* caption;
        const char* plain;
    } cases[] = {{"&File", "File"}, {"E&xit", "Exit"}, {"A && B", "A & B"},
                 {"&&&x", "&x"},    {"end&", "end&"},  {"", ""}};
    for (const auto& c : cases) EXPECT_EQ(WithoutMnemonics(c.caption), c.plain) << c.caption;
}

TEST_F(Language, NoSettingOrAnEmptyOneKeepsTheBuiltInTexts) {
    Start();
    const Texts builtIn = Snapshot();
    for (const SettingRead& setting :
         {SettingRead{}, SettingRead{SettingRead::Status::Found, ""}}) {
        system.languageSetting = setting;
        form.ApplyLanguage();
        EXPECT_EQ(Snapshot(), builtIn);
    }
    // Pins the built-in text itself; the comparison above only shows that it did not move.
    EXPECT_EQ(form.File1.Caption(), "&File");
    EXPECT_EQ(form.TBNew.Hint(), "");  // the tool buttons have no hint until a file gives one
}

// A setting that holds no text: the reader's error is shown, nothing changes, and the editor goes
// on, so that the user can choose a file and so replace the setting.
TEST_F(Language, ASettingOfAnotherTypeIsReportedAndChangesNothing) {
    // Has to stand before Start, which is when the form reads the setting.
    system.languageSetting = {SettingRead::Status::WrongType, ""};
    Start();
    EXPECT_EQ(host.TakeMessages(),
              std::vector<std::string>{"Invalid data type for 'Language file'"});
    EXPECT_EQ(form.File1.Caption(), "&File");
    EXPECT_EQ(form.LBSectionNames.Count(), 1);
}

TEST_F(Language, StartUpAppliesTheFileTheSettingNames) {
    // The file must exist and be named by the setting before StartWith, because the form applies
    // it while starting and not in a later call.
    system.languageSetting = {SettingRead::Status::Found,
                              LanguageFile("de.lng", "[ZorviEdit]\nMenuFile_Text=Datei\n")};
    StartWith("[config]\norder=Mail\n[Mail]\nprogram=m\n");
    EXPECT_EQ(form.File1.Caption(), "Datei");
    EXPECT_FALSE(SaveEnabled());
}

TEST_F(Language, ChoosingAFileStoresItsPathThenAppliesWhatTheSettingHolds) {
    form.InitializeEditor({}, "C:\\Lists");
    form.FormShow();
    const std::string path = LanguageFile("de.lng", "[ZorviEdit]\nTest_Text=Testen\n");
    // Queued before the click, which runs the dialog to its end and takes its answer from here.
    host.openAnswers.push_back(path);

    ASSERT_TRUE(form.Lfile.UserClick());

    ASSERT_EQ(host.openRuns.size(), 1u);
    EXPECT_EQ(host.openRuns[0].InitialDir, "C:\\Lists");
    EXPECT_EQ(host.openRuns[0].DefaultExt, "lng");
    EXPECT_EQ(host.openRuns[0].Filter, "Language files|*.lng");
    EXPECT_EQ(host.openRuns[0].FileName, "");
    EXPECT_EQ(system.settingWrites, std::vector<std::string>{path});
    EXPECT_EQ(form.BTestSection.Caption(), "Testen");
    // The file says nothing about the Language menu, so its captions keep the built-in texts and
    // their Alt letters.
    EXPECT_EQ(form.Language1.Caption(), "&Language");
    EXPECT_EQ(form.Lfile.Caption(), "&Language file...");
    EXPECT_FALSE(SaveEnabled());
}

TEST_F(Language, ChoosingChangesNothingWhenCancelledOrWhenTheSettingCannotBeWritten) {
    const struct {
        const char* what;
        bool cancel;
        // What the fixture's system answers to a write. The cancelled case would allow one, so
        // that only the cancelled dialog can be the reason for no change.
        SettingWrite result;
        // NoAccess expects an empty list, so the form must add no message for it, while Failed
        // gets one.
        std::vector<std::string> messages;
    } cases[] = {
        {"cancelled", true, SettingWrite::Written, {}},
        {"no write access", false, SettingWrite::NoAccess, {}},
        {"write failed", false, SettingWrite::Failed, {"Failed to set data for 'Language file'"}},
    };
    // Both files set the same key to different words, so the button's caption tells which of them
    // is in force.
    const std::string first = LanguageFile("first.lng", "[ZorviEdit]\nTest_Text=Erst\n");
    const std::string second = LanguageFile("second.lng", "[ZorviEdit]\nTest_Text=Zweit\n");
    system.languageSetting = {SettingRead::Status::Found, first};
    Start();
    for (const auto& c : cases) {
        system.writeResult = c.result;
        if (c.cancel) {
            host.openAnswers.push_back(std::nullopt);
        } else {
            host.openAnswers.push_back(second);
        }
        ASSERT_TRUE(form.Lfile.UserClick());
        EXPECT_EQ(host.TakeMessages(), c.messages) << c.what;
        EXPECT_EQ(form.BTestSection.Caption(), "Erst") << c.what;
        // The stored path must stay the first one too, or the next start would load a file whose
        // choice did not go through.
        EXPECT_EQ(system.languageSetting.value, first) << c.what;
    }
}

// Adjacent string literals are joined by the compiler, so ZORVI_EXAMPLES_DIR has to be a literal
// that ends with a path separator.
std::string ShippedGermanFile() { return ZORVI_EXAMPLES_DIR "Deutsch.lng"; }

// Words that German writes as English does.
bool SameInGerman(const std::string& text) {
    // Whole texts are matched, not parts. Each text listed here is let off by the tests below that
    // call this, so a new entry loosens all of them.
    return text == "Normal" || text == "OK" || text == "...";
}

// So that a text added later without a German line is caught here.
TEST_F(Language, TheShippedGermanFileGivesEveryKey) {
    Start();
    // Reads the file itself rather than the form's texts, so that a line is required even for
    // words that are alike in both languages, which the comparisons of texts have to let pass.
    ProfileFile german(ShippedGermanFile());
    for (const LanguageKey& entry : LanguageTable(form)) {
        // A missing key and one with an empty value both come back empty, and both would leave
        // English on the screen.
        EXPECT_FALSE(german.ReadString(kLanguageSection, entry.key).empty()) << entry.key;
    }
}

// The panel's English texts are the key table's, and each of their language keys is read.
TEST_F(Language, ThePanelsTextsAndTheirKeysAreTheKeyTables) {
    Start();
    std::set<std::string> read;
    for (const LanguageKey& entry : LanguageTable(form)) read.insert(entry.key);
    for (const TFormZorviEdit::TKeyControls& key : form.KeyControls()) {
        const list_format::EditorControl& editor = key.Row->editor;
        SCOPED_TRACE(std::string(key.Row->name));
        EXPECT_EQ(key.Label->Caption(), editor.caption);
        EXPECT_EQ(key.Label->Hint(), editor.hint);
        EXPECT_TRUE(read.contains(std::string(editor.captionKey)));
        EXPECT_TRUE(read.contains(std::string(editor.hintKey)));
        // Rows without a text behind the field have no second label, and then no key for it is
        // asked for.
        if (key.After) {
            EXPECT_EQ(key.After->Caption(), editor.after);
            EXPECT_TRUE(read.contains(std::string(editor.afterKey)));
        }
        // Without a group the condition is false at once, so such rows skip the loop. at() throws
        // when the group has fewer items than the row has words, which fails the test instead of
        // reading past the end.
        for (std::size_t i = 0; key.Group && i < key.Row->words.size(); ++i) {
            EXPECT_EQ(key.Group->Items().at(i), key.Row->words[i].caption);
            EXPECT_TRUE(read.contains(std::string(key.Row->words[i].languageKey)));
        }
    }
}

// Every text of the window, its menus, messages, dialogs and About box reads German once the
// shipped file is applied; none stays the built-in English one.
TEST_F(Language, NoTextStaysEnglishWithTheShippedGermanFile) {
    StartWith("[config]\norder=Mail\n[Mail]\nprogram=m\nwindow=min\n");
    const Texts english = Snapshot();
    Apply(ShippedGermanFile());
    const Texts german = Snapshot();
    for (const auto& [name, text] : english) {
        const bool state = name.ends_with(".enabled") || name.ends_with(".itemIndex") ||
                           name == "Modified" || name == "EFileName.text";
        // An empty text has nothing to translate, so German need not add a hint where English has
        // none.
        if (state || text.empty() || SameInGerman(text)) continue;
        EXPECT_NE(german.at(name), text) << name << " stays English";
    }
    // The texts as the front ends get them: the About box, a dialog's filter, a message.
    const TAboutContent about = TFormZorviEdit::AboutContent(form.Texts);
    for (const std::string& text :
         {about.Caption, about.ProgramField.Label, about.Text, about.ListsField.Value}) {
        // A rough search for an English word. It tells case apart, so "The" at the start of a
        // sentence is not found, and a German text with a word like "Bibliothek" would fail here
        // although it is right.
        EXPECT_EQ(text.find("the"), std::string::npos) << text;
    }
    // A filter alternates label and pattern between the bars. The labels are replaced by their
    // German words, while the patterns pass through unchanged and in place.
    EXPECT_EQ(TranslatedFilter("All files|*|Programs|<executable>", form.Texts),
              "Alle Dateien|*|Programme|<executable>");
    EXPECT_EQ(TranslatedFilter("Programs (*.exe)|*.exe|All files|*.*", form.Texts),
              "Programme (*.exe)|*.exe|Alle Dateien|*.*");
    EXPECT_EQ(TranslatedFilter(kZorviFilter, form.Texts), "Zorvi-Dateien|*.zrv");
}

// What the editor says and asks reads German with the shipped file: no English default is left in
// any message or question that the form shows.
TEST_F(Language, MessagesAndQuestionsReadGermanWithTheShippedFile) {
    std::vector<std::string> english;
    const TEditorTexts defaults;  // named: the fields point into it
    for (const auto& [name, text] : TextFields(defaults)) {
        // Empty defaults must be left out: find() locates an empty string in every text, so each
        // message would seem to hold English. Words alike in both languages would raise the same
        // false alarm.
        if (!text->empty() && !SameInGerman(*text)) english.push_back(*text);
    }
    const std::string path = StartWith("[config]\norder=A,B\n[A]\nprogram=p\n[B]\nprogram=q\n");
    Apply(ShippedGermanFile());
    // Takes what one step showed, be it message or question, and expects exactly one. It also
    // empties both stores, so each step must be followed by its own call before the next one
    // begins.
    const auto shown = [&](const char* what, const std::string& startsWith) {
        std::vector<std::string> all = host.TakeMessages();
        all.insert(all.end(), host.questions.begin(), host.questions.end());
        host.questions.clear();
        // A fatal check needs a function without a return value and leaves only this lambda; the
        // steps after it still run.
        ASSERT_EQ(all.size(), 1u) << what;
        EXPECT_TRUE(all[0].starts_with(startsWith)) << what << ": " << all[0];
        for (const std::string& text : english) {
            EXPECT_EQ(all[0].find(text), std::string::npos) << what << " holds: " << text;
        }
    };
    // An empty name and B, the other section's name, are each refused. C is free, so the third
    // save gets as far as writing the file.
    TypeName("");
    form.Save1.UserClick();
    shown("empty name", "Der Abschnittsname darf nicht leer sein");
    TypeName("B");
    form.Save1.UserClick();
    shown("name taken", "Es gibt schon einen Abschnitt");
    TypeName("C");
    // The folder does not exist, so the write itself fails; the message then names the file
    // without its folder.
    form.CurrentFileName = folder.File("missing") + "/list.zrv";
    form.Save1.UserClick();
    shown("save failed", "Fehler beim Speichern von \"list.zrv\": Ihr Ordner existiert nicht.");
    form.CurrentFileName = path;
    system.opening = {platform::ListOpening::Outcome::LauncherNotFound, "/opt/z/zorvi", nullptr};
    form.BTestSection.UserClick();
    shown("no launcher",
          "Die Liste liess sich nicht oeffnen: Der Starter wurde weder unter /opt/z/zorvi");
    // The name C was not saved, so New has to ask first. The answer must be queued before the
    // click.
    host.confirmAnswers.push_back(false);
    form.New.UserClick();
    shown("save first", "Zuerst die Datei speichern?");
    // Loads the saved list anew. The setting still names the German file, so this start applies it
    // again and the texts stay German.
    Start(path);
    system.loginFailure = "denied";
    form.RunAtLogin1.UserClick();
    shown("login failed", "Konnte \"list.zrv\" nicht zum Start beim Anmelden eintragen: denied");
}

TEST_F(Language, TheShippedGermanFileSetsEveryText) {
    StartWith("[config]\norder=Mail\n[Mail]\nprogram=m\nwindow=min\n");
    const Texts before = Snapshot();
    Apply(ShippedGermanFile());
    const Texts changes = Changes(before, Snapshot());
    std::size_t targets = 0;
    for (const auto& entry : kKeys) {
        for (const std::string& target : entry.targets) {
            if (changes.contains(target)) {
                ++targets;
            } else {
                // A target that did not change passes only if its English text is one of the words
                // alike in German.
                EXPECT_TRUE(SameInGerman(before.at(target))) << entry.key << " leaves " << target;
            }
        }
    }
    // A change outside kKeys makes the left side larger. The sum works only while no target stands
    // under two keys, as it would then be counted twice.
    EXPECT_EQ(changes.size(), targets);  // and nothing else: selection and state
    // window=min is index 2, and it must still be chosen after the item texts were replaced.
    EXPECT_EQ(form.RGWindowPosition.ItemIndex(), 2);
    EXPECT_EQ(form.Lfile.Caption(), "Sprach&datei...");
    // The file's separator is a point, so the timeout of 60000 now reads 60.000.
    EXPECT_EQ(form.EWaitTimeout.Text(), "60.000");
}

TEST_F(Language, ASecondFileKeepsTheFirstFilesTextsWhereItIsSilent) {
    Start();
    Apply(ShippedGermanFile());
    const Texts german = Snapshot();
    Apply(LanguageFile("fr.lng", "[ZorviEdit]\nMenuFile_Text=Fichier\n"));
    Texts expected = german;
    expected["File1.caption"] = "Fichier";
    EXPECT_EQ(Snapshot(), expected);
    // Guards against an empty proof: had the German file not been applied at all, the comparison
    // above would still hold.
    EXPECT_NE(form.BTestSection.Caption(), "Test");
}

}  // namespace
}  // namespace zorvi::editor::test::test_language
