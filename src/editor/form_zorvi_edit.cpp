/*
 * Builds the editor's main window around a table of list keys and keeps the state that its
 * commands share. The constructor pairs each key it shows with controls, named ones or ones
 * generated from the key's row, then fills in captions and starting values and routes events to
 * the handlers. Showing, storing, greying and regrouping values all walk that one list of pairs,
 * so a key's behaviour follows from its row. Updating marks changes made by the program, which
 * must not count as edits; Modified marks the user's own and enables saving. The current record is
 * a pointer into the section list and has to be dropped with it.
 */
#include "editor/form_zorvi_edit.h"

#include <algorithm>
#include <initializer_list>
#include <memory>
#include <string_view>
#include <utility>

namespace zorvi::editor {

// The controls of a key that the panel has no named controls for: a caption and a field of the
// key's type, named after the key. A word is a radio group and a flag a check box, each its own
// caption; a number has its arrows and the label after it.
struct TFormZorviEdit::TAddedKey {
    // Apart from the up-down, each control is created whatever the row's type; Controls hands out
    // just the fitting ones, so code that walks the keys tests each pointer. The row is held by
    // address and must outlive this object.
    explicit TAddedKey(const list_format::KeyRow& row)
        : Label("L" + std::string(row.name)),
          Edit("E" + std::string(row.name)),
          UpDown(row.type == list_format::KeyType::Number
                     // new, not make_unique: the up-down can be neither copied nor moved.
                     ? std::unique_ptr<TUpDown>(
                           new TUpDown(Arrows("UD" + std::string(row.name), Edit, row)))
                     : nullptr),
          Group("RG" + std::string(row.name)),
          Check("CB" + std::string(row.name)),
          After("L" + std::string(row.name) + "After"),
          Controls{.Row = &row, .Label = &Label} {
        using list_format::KeyType;
        switch (row.type) {
            case KeyType::Text: Controls.Edit = &Edit; break;
            case KeyType::Number:
                Controls.Edit = &Edit;
                Controls.UpDown = UpDown.get();
                if (!row.editor.after.empty()) Controls.After = &After;
                break;
            // The group captions itself, so it stands in for the label too and the separate Label
            // goes unused.
            case KeyType::Word: Controls.Label = Controls.Group = &Group; break;
            case KeyType::Flag: Controls.Label = Controls.Check = &Check; break;
        }
    }

    TLabel Label;
    TEdit Edit;
    // Null unless the key is a number. Declared after Edit because its construction takes a
    // reference to it, and members are built in order of declaration.
    std::unique_ptr<TUpDown> UpDown;
    TRadioGroup Group;
    TCheckBox Check;
    TLabel After;
    // Points at the members above, so the object must stay at its address; the form keeps it
    // behind a unique_ptr, which can move without moving it.
    TKeyControls Controls;
};

// A captioned row without named controls gets controls of its own, so a new key can appear in the
// panel without code here. The rows must outlive the form, since the added controls keep their
// addresses.
TFormZorviEdit::TFormZorviEdit(HostServices& host, EditorSystem& system,
                               std::span<const list_format::KeyRow> rows)
    : host_(host), system_(system) {
    std::vector<std::string_view> named;
    // FAddedKeys is still empty, so this lists the named keys alone.
    for (const TKeyControls& key : KeyControls()) named.push_back(key.Row->name);
    for (const list_format::KeyRow& row : rows) {
        // A row without a caption, or without a record field to show, has no place in the panel.
        if (row.editor.caption.empty() || (!row.text && !row.number)) continue;
        if (std::find(named.begin(), named.end(), row.name) != named.end()) continue;
        FAddedKeys.push_back(std::make_unique<TAddedKey>(row));
    }
    // Set up before connecting: the starting captions, items and positions then reach none of the
    // form's handlers.
    SetUpControls();
    ConnectEvents();
}

// Defined here, where TAddedKey is complete: destroying the unique_ptrs that hold it needs the
// full type.
TFormZorviEdit::~TFormZorviEdit() = default;

TUpDown TFormZorviEdit::Arrows(std::string name, TEdit& edit,
                               std::int32_t list_format::ListEntry::*key) {
    return Arrows(std::move(name), edit, list_format::RowOf(key));
}

// Two ranges go in, one for the arrows and one for typed numbers, and the typed one passes its
// upper bound first. The up-down is built in the return statement itself because it can be neither
// copied nor moved.
TUpDown TFormZorviEdit::Arrows(std::string name, TEdit& edit, const list_format::KeyRow& row) {
    return TUpDown(std::move(name), edit, row.editor.arrowsLeast, row.editor.arrowsMost,
                   row.editor.arrowsStep, list_format::TypedMost(row),
                   list_format::TypedLeast(row));
}

// Built anew on each call, named keys first, but the entries point at the form's own controls, so
// changes made through them last.
std::vector<TFormZorviEdit::TKeyControls> TFormZorviEdit::KeyControls() {
    std::vector<TKeyControls> keys = NamedKeyControls();
    for (const TKeyControls& added : AddedKeyControls()) keys.push_back(added);
    return keys;
}

std::vector<TFormZorviEdit::TKeyControls> TFormZorviEdit::AddedKeyControls() {
    std::vector<TKeyControls> keys;
    for (const std::unique_ptr<TAddedKey>& added : FAddedKeys) keys.push_back(added->Controls);
    return keys;
}

// The order matters: ShowSection sets the controls in it, so Disabled must stay first and Wait
// must come before WaitTimeout, whose enabling follows both. A control that a key lacks stays
// null.
std::vector<TFormZorviEdit::TKeyControls> TFormZorviEdit::NamedKeyControls() {
    using list_format::ListEntry;
    using list_format::RowOf;
    return {
        {.Row = &RowOf(&ListEntry::Disabled), .Label = &CBDisabled, .Check = &CBDisabled},
        {.Row = &RowOf(&ListEntry::Program), .Label = &LFileName, .Edit = &EFileName},
        {.Row = &RowOf(&ListEntry::Dir), .Label = &LDefDir, .Edit = &EDefDir},
        {.Row = &RowOf(&ListEntry::Params), .Label = &LCommandLine, .Edit = &ECommandLine},
        {.Row = &RowOf(&ListEntry::Window), .Label = &RGWindowPosition, .Group = &RGWindowPosition},
        {.Row = &RowOf(&ListEntry::Priority), .Label = &RGPriority, .Group = &RGPriority},
        {.Row = &RowOf(&ListEntry::PauseBefore),
         .Label = &LPauseBefore,
         .Edit = &EPauseBefore,
         .UpDown = &UDPauseBefore},
        {.Row = &RowOf(&ListEntry::PauseAfter),
         .Label = &LPauseAfter,
         .Edit = &EPauseAfter,
         .UpDown = &UDPauseAfter},
        {.Row = &RowOf(&ListEntry::FreeMem),
         .Label = &LFree,
         .Edit = &EFreeMegs,
         .UpDown = &UDFreeMegs,
         .After = &LFreeMegs},
        {.Row = &RowOf(&ListEntry::Wait), .Label = &RGWait, .Group = &RGWait},
        {.Row = &RowOf(&ListEntry::WaitTimeout),
         .Label = &LWaitTimeout,
         .Edit = &EWaitTimeout,
         .UpDown = &UDWaitTimeout},
    };
}

void TFormZorviEdit::SetUpControls() {
    for (const TKeyControls& key : KeyControls()) {
        const list_format::EditorControl& editor = key.Row->editor;
        key.Label->SetCaption(std::string(editor.caption));
        for (TControl* control :
             std::initializer_list<TControl*>{key.Label, key.Edit, key.UpDown, key.After}) {
            if (control) control->SetHint(std::string(editor.hint));
        }
        if (key.After) key.After->SetCaption(std::string(editor.after));
        if (key.Group) {
            std::vector<std::string> items;
            for (const list_format::WordChoice& word : key.Row->words) {
                items.emplace_back(word.caption);
            }
            // The items must be there before an index can pick the default word among them.
            key.Group->SetItems(std::move(items));
            key.Group->SetItemIndex(
                static_cast<int>(list_format::WordIndex(*key.Row, key.Row->defaultWord)));
        }
        if (key.UpDown) key.UpDown->SetPosition(key.Row->defaultNumber);
    }
    // Reads RGWait's chosen item, so it comes after the loop that sets it.
    UpdateWaitTimeoutEnabled();
    BBrowseFileName.SetCaption("...");
    BBrowseFileName.SetHint("Browse for executable");
    BMore.SetCaption("More...");
    BMore.SetHint(
        "What to wait for before the section starts, and when to pass it over: the section's "
        "start_when, start_timeout and only_if");

    CBInvisible.SetCaption("Invisible launching");
    CBInvisible.SetHint("Do not show Zorvi window when launching");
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

// The handlers keep the form's address, so the form must stay where it is while its controls can
// report events.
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
    LastRuns1.OnClick = [this] { LastRuns1Click(); };
    Exit1.OnClick = [this] { Exit1Click(); };
    About1.OnClick = [this] { About1Click(); };
    TBSave.OnMouseUp = [this](TMouseButton button) { TBSaveMouseUp(button); };
    BTestSection.OnClick = [this] { BTestSectionClick(); };
    BBrowseFileName.OnClick = [this] { BBrowseFileNameClick(); };
    BMore.OnClick = [this] { BMoreClick(); };
    Lfile.OnClick = [this] { LfileClick(); };
    // An added key needs only the change mark: StoreSection later reads its value from the
    // control.
    for (const TKeyControls& key : AddedKeyControls()) {
        if (key.Edit) key.Edit->OnChange = [this] { SetModified(); };
        if (key.Group) key.Group->OnClick = [this] { SetModified(); };
        if (key.Check) key.Check->OnClick = [this] { SetModified(); };
    }
}

std::vector<TControl*> TFormZorviEdit::SettingsControls() {
    std::vector<TControl*> edits;
    std::vector<TControl*> others;
    for (const TKeyControls& key : KeyControls()) {
        // The disabled tick must stay usable so that it can be cleared again. The wait's time,
        // edit included, is left to UpdateWaitTimeoutEnabled, which also looks at the chosen wait.
        if (key.Check == &CBDisabled || key.UpDown == &UDWaitTimeout) continue;
        if (key.Edit) edits.push_back(key.Edit);
        if (key.UpDown) others.push_back(key.UpDown);
        if (key.Group) others.push_back(key.Group);
        if (key.Check) others.push_back(key.Check);
    }
    edits.insert(edits.end(), others.begin(), others.end());
    edits.push_back(&BMore);
    return edits;
}

std::vector<TControl*> TFormZorviEdit::WaitTimeoutControls() {
    return {&LWaitTimeout, &EWaitTimeout, &UDWaitTimeout};
}

// Enabled only while the list box has a line. New is not among them, so an empty list can still be
// given a section.
std::vector<TControl*> TFormZorviEdit::SectionControls() {
    return {&CBDisabled, &ESectionName, &BBUp, &BBDown, &BDeleteSection};
}

// The null before Exit1 is no item, so whoever walks the entries must test for it; the tool bar's
// list has one too.
std::vector<TMenuDescription> TFormZorviEdit::MainMenu() {
    return {{&File1,
             {&New, &Open1, &Save1, &SaveAs, &RunAtLogin1, &ImportAutostart1, &LastRuns1, nullptr,
              &Exit1}},
            {&Language1, {&Lfile}},
            {&Help1, {&About1}}};
}

std::vector<TToolButton*> TFormZorviEdit::ToolBarButtons() {
    return {&TBNew, &TBOpen, &TBSave, nullptr, &TBAbout};
}

// A control added to the form by name must be entered here by hand, while the added keys join by
// themselves.
std::vector<TControl*> TFormZorviEdit::TabOrder() {
    std::vector<TControl*> order = {&EFileName,  &EDefDir,      &ECommandLine, &RGWindowPosition,
                                    &RGPriority, &EFreeMegs,    &RGWait,       &EWaitTimeout,
                                    &BMore,      &EPauseBefore, &EPauseAfter,  &BBrowseFileName};
    // The added keys stand below the others: last of the settings band.
    for (const TKeyControls& key : AddedKeyControls()) {
        if (key.Edit) order.push_back(key.Edit);
        if (key.Group) order.push_back(key.Group);
        if (key.Check) order.push_back(key.Check);
    }
    for (TControl* control : std::initializer_list<TControl*>{
             &CBDisabled, &LBSectionNames, &BBDown, &BBUp, &BNewSection, &ESectionName,
             &BDeleteSection, &BTestSection, &CBInvisible}) {
        order.push_back(control);
    }
    return order;
}

// Takes default-constructed texts, so a loaded language file has no effect here; About1Click
// passes the form's own.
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
    // Kept as well for the More dialog, which formats its timeout itself.
    thousandsSeparator_ = separator;
    // Numbers shown anew in the new grouping are no change to the list.
    const bool wasUpdating = std::exchange(Updating, true);
    for (const TKeyControls& key : KeyControls()) {
        if (key.UpDown) key.UpDown->SetThousandsSeparator(separator);
    }
    // Restored rather than cleared, so that a caller already updating stays so.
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
    // A slash counts as a separator on every system, next to the system's own.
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
        // Keeps what loading does to the controls from marking the list as changed;
        // FillSectionList lowers the flag again.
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
    // Comes after the panel is filled: a new thousands separator regroups the numbers already
    // shown.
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

// Ignored while the program itself fills the controls, so that loading or showing a section does
// not enable saving.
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

// False when a wanted save did not go through, whether cancelled, refused or failed.
bool TFormZorviEdit::FormCloseQuery() { return AskSaveChanges(); }

void TFormZorviEdit::FormClose() { FreeSections(); }

void TFormZorviEdit::Exit1Click() { host_.CloseMainWindow(); }

void TFormZorviEdit::About1Click() { host_.ShowAbout(AboutContent(Texts)); }

void TFormZorviEdit::TBSaveMouseUp(TMouseButton) { Save1Click(); }

// The current pointer goes with the records it points into. While it is null, StoreSection does
// nothing and reports success, so the next list can be filled without storing the old panel.
void TFormZorviEdit::FreeSections() {
    FSections.Clear();
    FCurrentSection = nullptr;
    FPendingTurnOff.clear();
}

}  // namespace zorvi::editor
