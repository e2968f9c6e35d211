#pragma once
// The editor's main form: its controls, the open document and every routine behind the controls,
// free of any GUI or system call. A front end creates one, mirrors its controls into native widgets
// and turns the user's actions into the controls' User* calls.

#include <memory>
#include <span>
#include <string>
#include <vector>

#include "editor/controls.h"
#include "editor/editor_system.h"
#include "editor/editor_texts.h"
#include "editor/host_services.h"
#include "editor/more_texts.h"
#include "editor/section.h"
#include "editor/section_list.h"
#include "editor/window_description.h"
#include "list_format/entry_schema.h"
#include "zorvi/version.h"

namespace zorvi {
class ProfileFile;
}

namespace zorvi::editor {

inline constexpr const char* kApplicationTitle = "ZorviEditor";
inline constexpr const char* kFormCaption = "Zorvi Editor " ZORVI_VERSION_TEXT;

class TFormZorviEdit {
public:
    // system: the test run's and the language file's calls on the operating system; the front ends
    // pass the computer's own (DesktopSystem), tests their own. rows: the keys of an entry; each
    // with a caption gets controls on the panel, the named ones below for the keys they were made
    // for (known by name) and controls of its own for any other.
    TFormZorviEdit(HostServices& host, EditorSystem& system,
                   std::span<const list_format::KeyRow> rows = list_format::EntryRows());
    ~TFormZorviEdit();
    TFormZorviEdit(const TFormZorviEdit&) = delete;
    TFormZorviEdit& operator=(const TFormZorviEdit&) = delete;

    // --- Start-up and the window's own events
    void InitializeEditor(const std::string& path, const std::string& startDirectory);
    void FormShow();
    // Asked before the window closes; false keeps it open because changes the user chose to
    // save could not be saved.
    bool FormCloseQuery();
    void FormClose();

    // Sets every text that the language file named by the machine-wide setting gives.
    void ApplyLanguage();

    // --- The routines that tests also reach directly: the panel, the list box and the file.
    void ShowSection(const TSection* section);
    bool StoreSection(TSection* section);
    void FillSectionList();
    // The bool results say whether the file was written.
    void LoadFile(const std::string& path);
    bool SaveFile(const std::string& path);
    bool SaveDocument();

    // --- Editor-wide state
    std::string CurrentFileName;
    std::string StartDirectory;
    bool Updating = false;
    bool Modified = false;

    // The records and the one the panel shows, for the tests that look behind the controls.
    TSectionList& Sections() { return FSections; }
    const TSectionList& Sections() const { return FSections; }
    TSection* CurrentSection() const { return FCurrentSection; }
    int CurrentIndex() const { return FCurrentIndex; }

    // --- Controls. Edits come before the up-downs attached to them.
    TEdit EFileName{"EFileName"};
    TEdit EDefDir{"EDefDir"};
    TEdit ECommandLine{"ECommandLine"};
    TEdit EPauseBefore{"EPauseBefore"};
    TEdit EPauseAfter{"EPauseAfter"};
    TEdit EFreeMegs{"EFreeMegs"};
    TEdit EWaitTimeout{"EWaitTimeout"};
    // Each up-down steps and takes typed numbers as its key's row says.
    TUpDown UDPauseBefore =
        Arrows("UDPauseBefore", EPauseBefore, &list_format::ListEntry::PauseBefore);
    TUpDown UDPauseAfter = Arrows("UDPauseAfter", EPauseAfter, &list_format::ListEntry::PauseAfter);
    TUpDown UDFreeMegs = Arrows("UDFreeMegs", EFreeMegs, &list_format::ListEntry::FreeMem);
    TUpDown UDWaitTimeout =
        Arrows("UDWaitTimeout", EWaitTimeout, &list_format::ListEntry::WaitTimeout);
    TRadioGroup RGWindowPosition{"RGWindowPosition"};
    TRadioGroup RGPriority{"RGPriority"};
    TRadioGroup RGWait{"RGWait"};
    TButton BBrowseFileName{"BBrowseFileName"};
    // The keys of the entry that the panel has no room for: start_when, start_timeout, only_if.
    TButton BMore{"BMore"};
    TLabel LFileName{"LFileName"};
    TLabel LDefDir{"LDefDir"};
    TLabel LCommandLine{"LCommandLine"};
    TLabel LPauseBefore{"LPauseBefore"};
    TLabel LPauseAfter{"LPauseAfter"};
    TLabel LFree{"LFree"};
    TLabel LFreeMegs{"LFreeMegs"};
    TLabel LWaitTimeout{"LWaitTimeout"};

    TCheckBox CBInvisible{"CBInvisible"};
    TEdit ESectionName{"ESectionName"};
    TCheckBox CBDisabled{"CBDisabled"};
    TButton BBUp{"BBUp"};
    TButton BBDown{"BBDown"};
    TListBox LBSectionNames{"LBSectionNames"};
    TButton BNewSection{"BNewSection"};
    TButton BDeleteSection{"BDeleteSection"};
    TButton BTestSection{"BTestSection"};

    TMenuItem File1{"File1", "&File"};
    TMenuItem New{"New", "&New", "Ctrl+N", Picture::New};
    TMenuItem Open1{"Open1", "&Open...", "Ctrl+O", Picture::Open};
    TMenuItem Save1{"Save1", "&Save", "Ctrl+S", Picture::Save};
    TMenuItem SaveAs{"SaveAs", "Save &as..."};
    TMenuItem RunAtLogin1{"RunAtLogin1", "Run at &login"};
    TMenuItem ImportAutostart1{"ImportAutostart1", "&Import autostart entries..."};
    TMenuItem LastRuns1{"LastRuns1", "Last &runs..."};
    TMenuItem Exit1{"Exit1", "E&xit"};
    TMenuItem Language1{"Language1", "&Language"};
    TMenuItem Lfile{"Lfile", "&Language file...", "", Picture::LanguageFile};
    TMenuItem Help1{"Help1", "&Help"};
    TMenuItem About1{"About1", "&About...", "", Picture::About};

    TToolButton TBNew{"TBNew", Picture::New, &New};
    TToolButton TBOpen{"TBOpen", Picture::Open, &Open1};
    TToolButton TBSave{"TBSave", Picture::Save};
    TToolButton TBAbout{"TBAbout", Picture::About, &About1};

    // The window itself: its caption is the title bar's text, which names the open list.
    TControl FormCaption{"FormZorviEdit"};

    TFileDialog OpenDialog1;
    TFileDialog SaveDialog1;
    TFileDialog PictureDialog;  // where Last runs saves a run's picture
    // The texts of the import dialog that a language file replaces.
    std::string ImportAutostartCaption = "Import autostart entries";
    std::string ImportAutostartTurnOff = "Turn off the imported entries when the list is saved";
    // Before the place of an entry that is the system's rather than the user's.
    std::string ImportAutostartSystem = "system entry";
    std::string ImportAutostartTurnedOff =
        "The list is saved: these entries no longer start by themselves at login, the list "
        "starts them:";
    // The texts of the More... dialog.
    TMoreTexts MoreTexts;
    // Messages, dialogs and the About box, as the language file has them.
    TEditorTexts Texts;

    // The panel's controls of each key of an entry, bound to the key's row: what ShowSection and
    // StoreSection move, what the language file names and what a disabled section greys. In the
    // order of the language file's keys.
    struct TKeyControls {
        const list_format::KeyRow* Row;
        TControl* Label;  // the caption and hint: a label, or the check box or radio group itself
        TEdit* Edit = nullptr;
        TUpDown* UpDown = nullptr;
        TRadioGroup* Group = nullptr;
        TCheckBox* Check = nullptr;
        TLabel* After = nullptr;  // a second label after the field
    };
    std::vector<TKeyControls> KeyControls();
    // The keys without controls of their own name, whose controls the form made from their rows:
    // the front ends lay them out below the others, one row each, in this order.
    std::vector<TKeyControls> AddedKeyControls();

    // The controls that a disabled section greys (BMore among them), and the section controls, in
    // the order in which their enabled state is set.
    std::vector<TControl*> SettingsControls();
    std::vector<TControl*> SectionControls();
    // The wait's timeout: greyed with the settings, and also while RGWait says not to wait.
    std::vector<TControl*> WaitTimeoutControls();

    // --- The window around the controls, for the front ends to build.
    std::vector<TMenuDescription> MainMenu();
    // The tool bar's buttons from the left; a null button is a separator gap.
    std::vector<TToolButton*> ToolBarButtons();
    // The controls that take the focus, in Tab order: the settings band first, so that the focus
    // starts in the program's edit. A radio group stands for its buttons.
    std::vector<TControl*> TabOrder();
    static TAboutContent AboutContent();
    static TAboutContent AboutContent(const TEditorTexts& texts);

    // Asks the launchers of earlier tests whether they have ended, and shows what one reported
    // when its test did not go well. The front ends call it now and then, from a timer.
    void WatchTestRuns();
    // The grouping separator of the user's number format, for every up-down.
    void SetThousandsSeparator(const std::string& separator);
    // What stands between the list's file name and the editor's name in the title bar, in the
    // front end's own characters (" - " by default).
    void SetTitleSeparator(const std::string& separator);

private:
    struct TAddedKey;
    static TUpDown Arrows(std::string name, TEdit& edit, std::int32_t list_format::ListEntry::*key);
    static TUpDown Arrows(std::string name, TEdit& edit, const list_format::KeyRow& row);
    // The keys that have controls of their own name, in the order of the language file's keys.
    std::vector<TKeyControls> NamedKeyControls();

    // --- The handlers behind the controls, which reach them through their events.
    void SetModified();
    void File1Click() { UpdateRunAtLogin(); }
    void ClearModified();
    void Exit1Click();
    void About1Click();
    void TBSaveMouseUp(TMouseButton button);
    void ChooseLanguageFile();
    void LfileClick() { ChooseLanguageFile(); }

    void FreeSections();
    bool CheckSectionName(TSection* section);
    void CBDisabledClick();
    void EFileNameChange() { SetModified(); }
    void EDefDirChange() { SetModified(); }
    void ECommandLineChange() { SetModified(); }
    void EPauseBeforeChange() { SetModified(); }
    void EPauseAfterChange() { SetModified(); }
    void EFreeMegsChange() { SetModified(); }
    void RGWindowPositionClick() { SetModified(); }
    void RGPriorityClick() { SetModified(); }
    void RGWaitClick();
    void EWaitTimeoutChange() { SetModified(); }
    void CBInvisibleClick() { SetModified(); }
    void UpdatePanelEnabled();

    void LBSectionNamesClick();
    void SelectSection(int index);
    void ESectionNameChange();
    void BNewSectionClick();
    void BDeleteSectionClick();
    void BBUpClick();
    void BBDownClick();
    void MoveSection(TSection* section, int index);

    void BTestSectionClick();
    void BBrowseFileNameClick();
    void BMoreClick();
    // Whether the panel shows a section of the list (the list box has a selected line).
    bool SectionListed() const;

    // Whether the asking command may go on.
    bool AskSaveChanges();
    bool SaveDocumentAs();
    void NewClick();
    void Open1Click();
    void Save1Click() { SaveDocument(); }
    void SaveAsClick() { SaveDocumentAs(); }

    // Run at login: checked while the saved list runs at login through an entry of ours.
    bool RunsAtLogin(const std::string& path);
    void UpdateRunAtLogin();
    void RunAtLogin1Click();
    // After Save as from a list that ran at login: offers to move its entry to the new name.
    void FollowLoginEntry(const std::string& oldPath);
    bool AddLoginEntry(const std::string& path);
    bool RemoveLoginEntry(const std::string& path);

    // Import autostart entries: the chosen programs of the desktop's login become sections at the
    // end of the list, and their entries are turned off when the user asks for it.
    void ImportAutostart1Click();
    // Last runs: the recorded runs of the open list and their pictures.
    void LastRuns1Click();
    // The entries to turn off once the list that holds their programs is saved; a list that is
    // discarded (New, Open) takes them along, so that no program is lost from the login.
    std::vector<autostart::AutostartProgram> FPendingTurnOff;
    void TurnOffSavedImports();

    // The title bar: "login.zrv - ZorviEditor" while a list has a file, the editor's name alone
    // before.
    void UpdateCaption();
    void SetUpControls();
    void ConnectEvents();
    void SetSettingsEnabled(bool enabled);
    void UpdateWaitTimeoutEnabled();
    void ShowFirstOfNewList();

    std::vector<std::unique_ptr<TAddedKey>> FAddedKeys;
    TSectionList FSections;
    TSection* FCurrentSection = nullptr;
    int FCurrentIndex = 0;

    HostServices& host_;
    EditorSystem& system_;
    std::string titleSeparator_ = " - ";
    std::string thousandsSeparator_ = ",";
    // The tests whose launchers still run: the tested section's name and the launcher.
    struct TestRun {
        std::string section;
        std::shared_ptr<platform::LauncherWatch> launcher;
    };
    std::vector<TestRun> testRuns_;
    bool reportingTests_ = false;
};

}  // namespace zorvi::editor
