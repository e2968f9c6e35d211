#include "editor/form_zorvi_edit.h"

#include <utility>

namespace zorvi::editor {

TFormZorviEdit::TFormZorviEdit(HostServices& host, EditorSystem& system)
    : host_(host), system_(system) {
    SetUpControls();
    ConnectEvents();
}

TFormZorviEdit::~TFormZorviEdit() = default;

void TFormZorviEdit::SetUpControls() {
    LFileName.SetCaption("File name:");
    LFileName.SetHint("Executable name with full path");
    LDefDir.SetCaption("Default directory:");
    LDefDir.SetHint("Working dir for the program");
    LCommandLine.SetCaption("Command line parameters:");
    LCommandLine.SetHint("Command line parameters");
    LPauseBefore.SetCaption("Pause before executing (ms):");
    LPauseBefore.SetHint(
        "Zorvi will pause before section launching for specified number of milliseconds");
    LPauseAfter.SetCaption("Pause after executing (ms):");
    LPauseAfter.SetHint(
        "Zorvi will pause after section launching for specified number of milliseconds");
    LFree.SetCaption("Try to free");
    LFree.SetHint("Try to free some megs before launching (it may speed up loading time)");
    LFreeMegs.SetCaption("megs before launching");
    LFreeMegs.SetHint(LFree.Hint());

    EFileName.SetHint(LFileName.Hint());
    EDefDir.SetHint(LDefDir.Hint());
    ECommandLine.SetHint(LCommandLine.Hint());
    EPauseBefore.SetHint(LPauseBefore.Hint());
    UDPauseBefore.SetHint(LPauseBefore.Hint());
    EPauseAfter.SetHint(LPauseAfter.Hint());
    UDPauseAfter.SetHint(LPauseAfter.Hint());
    EFreeMegs.SetHint(LFree.Hint());
    UDFreeMegs.SetHint(LFree.Hint());

    RGWindowPosition.SetCaption("Window position:");
    RGWindowPosition.SetHint("Window position describes look of the program");
    RGWindowPosition.SetItems({"Normal", "Maximized", "Minimized", "Hidden"});
    RGWindowPosition.SetItemIndex(0);
    RGPriority.SetCaption("Process priority:");
    RGPriority.SetHint("Process priority (don't choose RealTime if you are not sure)");
    RGPriority.SetItems({"Idle", "Normal", "High", "Realtime"});
    RGPriority.SetItemIndex(1);
    RGWait.SetCaption("Wait for the program:");
    RGWait.SetHint(
        "After starting the program, wait until it shows its first window or until it ends "
        "before going on, at most the time to the right; then the pause after");
    RGWait.SetItems({"No", "Its window", "Its end"});
    RGWait.SetItemIndex(0);
    LWaitTimeout.SetCaption("Wait at most (ms):");
    LWaitTimeout.SetHint("The longest wait, in milliseconds; 0 means 60,000");
    EWaitTimeout.SetHint(LWaitTimeout.Hint());
    UDWaitTimeout.SetHint(LWaitTimeout.Hint());
    UDWaitTimeout.SetPosition(list_format::kDefaultWaitTimeoutMs);
    UpdateWaitTimeoutEnabled();
    BBrowseFileName.SetCaption("...");
    BBrowseFileName.SetHint("Browse for executable");

    CBInvisible.SetCaption("Invisible launching");
    CBInvisible.SetHint("Do not show Zorvi window when launching");
    CBDisabled.SetCaption("Section disabled");
    CBDisabled.SetHint("Don't run this section");
    ESectionName.SetHint("Edit section name here");
    LBSectionNames.SetHint("List of all sections");
    BBUp.SetHint("Move section UP");
    BBDown.SetHint("Move section DOWN");
    BNewSection.SetCaption("New");
    BNewSection.SetHint("Insert new section");
    BDeleteSection.SetCaption("Delete");
    BDeleteSection.SetHint("Delete current section");
    BTestSection.SetCaption("Test");
    BTestSection.SetHint("Test current section");

    Save1.SetEnabled(false);
    RunAtLogin1.SetCheckable(true);
    TBSave.SetHint("Save");
    TBSave.SetEnabled(false);

    SaveDialog1.DefaultExt = "zrv";
    SaveDialog1.Filter = kZorviFilter;
}

void TFormZorviEdit::ConnectEvents() {
    EFileName.OnChange = [this] { EFileNameChange(); };
    EDefDir.OnChange = [this] { EDefDirChange(); };
    ECommandLine.OnChange = [this] { ECommandLineChange(); };
    EPauseBefore.OnChange = [this] { EPauseBeforeChange(); };
    EPauseAfter.OnChange = [this] { EPauseAfterChange(); };
    EFreeMegs.OnChange = [this] { EFreeMegsChange(); };
    RGWindowPosition.OnClick = [this] { RGWindowPositionClick(); };
    RGPriority.OnClick = [this] { RGPriorityClick(); };
    RGWait.OnClick = [this] { RGWaitClick(); };
    EWaitTimeout.OnChange = [this] { EWaitTimeoutChange(); };
    CBInvisible.OnClick = [this] { CBInvisibleClick(); };
    CBDisabled.OnClick = [this] { CBDisabledClick(); };
    ESectionName.OnChange = [this] { ESectionNameChange(); };
    LBSectionNames.OnClick = [this] { LBSectionNamesClick(); };
    BNewSection.OnClick = [this] { BNewSectionClick(); };
    BDeleteSection.OnClick = [this] { BDeleteSectionClick(); };
    BBUp.OnClick = [this] { BBUpClick(); };
    BBDown.OnClick = [this] { BBDownClick(); };
    New.OnClick = [this] { NewClick(); };
    Open1.OnClick = [this] { Open1Click(); };
    Save1.OnClick = [this] { Save1Click(); };
    SaveAs.OnClick = [this] { SaveAsClick(); };
    File1.OnClick = [this] { File1Click(); };
    RunAtLogin1.OnClick = [this] { RunAtLogin1Click(); };
    ImportAutostart1.OnClick = [this] { ImportAutostart1Click(); };
    Exit1.OnClick = [this] { Exit1Click(); };
    About1.OnClick = [this] { About1Click(); };
    TBSave.OnMouseUp = [this](TMouseButton button) { TBSaveMouseUp(button); };
    BTestSection.OnClick = [this] { BTestSectionClick(); };
    BBrowseFileName.OnClick = [this] { BBrowseFileNameClick(); };
    Lfile.OnClick = [this] { LfileClick(); };
}

std::vector<TControl*> TFormZorviEdit::SettingsControls() {
    return {&EFileName,   &EDefDir,          &ECommandLine,  &EPauseBefore,
            &EPauseAfter, &EFreeMegs,        &UDPauseBefore, &UDPauseAfter,
            &UDFreeMegs,  &RGWindowPosition, &RGPriority,    &RGWait};
}

std::vector<TControl*> TFormZorviEdit::WaitTimeoutControls() {
    return {&LWaitTimeout, &EWaitTimeout, &UDWaitTimeout};
}

std::vector<TControl*> TFormZorviEdit::SectionControls() {
    return {&CBDisabled, &ESectionName, &BBUp, &BBDown, &BDeleteSection};
}

std::vector<TMenuDescription> TFormZorviEdit::MainMenu() {
    return {
        {&File1, {&New, &Open1, &Save1, &SaveAs, &RunAtLogin1, &ImportAutostart1, nullptr, &Exit1}},
        {&Language1, {&Lfile}},
        {&Help1, {&About1}}};
}

std::vector<TToolButton*> TFormZorviEdit::ToolBarButtons() {
    return {&TBNew, &TBOpen, &TBSave, nullptr, &TBAbout};
}

std::vector<TControl*> TFormZorviEdit::TabOrder() {
    return {&EFileName,       &EDefDir,      &ECommandLine,   &RGWindowPosition, &RGPriority,
            &EFreeMegs,       &RGWait,       &EWaitTimeout,   &EPauseBefore,     &EPauseAfter,
            &BBrowseFileName, &CBDisabled,   &LBSectionNames, &BBDown,           &BBUp,
            &BNewSection,     &ESectionName, &BDeleteSection, &BTestSection,     &CBInvisible};
}

TAboutContent TFormZorviEdit::AboutContent() { return AboutContent(TEditorTexts{}); }

TAboutContent TFormZorviEdit::AboutContent(const TEditorTexts& texts) {
    TAboutContent about;
    about.Caption = texts.AboutCaption;
    about.Name = "ZorviEdit " ZORVI_VERSION_TEXT;
    about.ProgramField = {texts.AboutProgramLabel, texts.AboutProgram};
    about.ListsField = {texts.AboutListsLabel, texts.AboutLists};
    about.CloseCaption = texts.Ok;
    about.Text = texts.AboutText1 + "\n\n" + texts.AboutText2 + "\n\n" + texts.AboutText3;
    return about;
}

void TFormZorviEdit::SetThousandsSeparator(const std::string& separator) {
    // Numbers shown anew in the new grouping are no change to the list.
    const bool wasUpdating = std::exchange(Updating, true);
    for (TUpDown* upDown : {&UDPauseBefore, &UDPauseAfter, &UDFreeMegs, &UDWaitTimeout}) {
        upDown->SetThousandsSeparator(separator);
    }
    Updating = wasUpdating;
}

void TFormZorviEdit::SetTitleSeparator(const std::string& separator) {
    titleSeparator_ = separator;
    UpdateCaption();
}

void TFormZorviEdit::UpdateCaption() {
    if (CurrentFileName.empty()) {
        FormCaption.SetCaption(kApplicationTitle);
        return;
    }
    const std::size_t cut =
        CurrentFileName.find_last_of(std::string(1, system_.PathSeparator()) + "/");
    const std::string fileName =
        cut == std::string::npos ? CurrentFileName : CurrentFileName.substr(cut + 1);
    FormCaption.SetCaption(fileName + titleSeparator_ + kApplicationTitle);
}

void TFormZorviEdit::InitializeEditor(const std::string& path, const std::string& startDirectory) {
    CurrentFileName = path;
    StartDirectory = startDirectory;
    if (!path.empty()) {
        Updating = true;
        LoadFile(path);
        FillSectionList();
        UpdatePanelEnabled();
    } else {
        FreeSections();
        ShowFirstOfNewList();
    }
    UpdateCaption();
    UpdateRunAtLogin();
    ApplyLanguage();
}

// A new list: one unnamed record, shown and selected.
void TFormZorviEdit::ShowFirstOfNewList() {
    TSection& first = FSections.Append();
    FCurrentSection = &first;
    FCurrentIndex = 0;
    ShowSection(&first);
    LBSectionNames.Add("");
    LBSectionNames.SetItemIndex(0);
}

void TFormZorviEdit::SetModified() {
    if (Updating) return;
    Modified = true;
    Save1.SetEnabled(true);
    TBSave.SetEnabled(true);
}

void TFormZorviEdit::ClearModified() {
    Modified = false;
    Save1.SetEnabled(false);
    TBSave.SetEnabled(false);
}

void TFormZorviEdit::FormShow() { ClearModified(); }

bool TFormZorviEdit::FormCloseQuery() { return AskSaveChanges(); }

void TFormZorviEdit::FormClose() { FreeSections(); }

void TFormZorviEdit::Exit1Click() { host_.CloseMainWindow(); }

void TFormZorviEdit::About1Click() { host_.ShowAbout(AboutContent(Texts)); }

void TFormZorviEdit::TBSaveMouseUp(TMouseButton) { Save1Click(); }

void TFormZorviEdit::FreeSections() {
    FSections.Clear();
    FCurrentSection = nullptr;
    FPendingTurnOff.clear();
}

}  // namespace zorvi::editor
