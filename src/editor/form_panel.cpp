// The property panel: moving one section's values between its record and the controls.
#include <cstddef>
#include <cstdint>

#include "editor/form_zorvi_edit.h"
#include "list_format/list_words.h"

namespace zorvi::editor {

namespace {

// The radio items in the order the panel shows them.
constexpr platform::WindowState kWindowItems[] = {
    platform::WindowState::Normal, platform::WindowState::Maximized,
    platform::WindowState::Minimized, platform::WindowState::Hidden};
constexpr platform::Priority kPriorityItems[] = {
    platform::Priority::Idle, platform::Priority::Normal, platform::Priority::High,
    platform::Priority::Realtime};
constexpr platform::ProgramWait kWaitItems[] = {
    platform::ProgramWait::None, platform::ProgramWait::Window, platform::ProgramWait::Exit};

template <typename Value, std::size_t Count>
int ItemOf(const Value (&items)[Count], Value value) {
    for (std::size_t i = 0; i < Count; ++i) {
        if (items[i] == value) return static_cast<int>(i);
    }
    return -1;
}

// No item picked stores the default, as a word that the list does not know reads.
template <typename Value, std::size_t Count>
Value ValueAt(const Value (&items)[Count], int item, Value none) {
    if (item < 0 || static_cast<std::size_t>(item) >= Count) return none;
    return items[item];
}

int WindowItem(const std::string& word) {
    return ItemOf(kWindowItems, list_format::WindowStateFor(word));
}

int PriorityItem(const std::string& word) {
    return ItemOf(kPriorityItems, list_format::PriorityFor(word));
}

std::string WindowWord(int item) {
    return std::string(
        list_format::WindowWordFor(ValueAt(kWindowItems, item, platform::WindowState::Normal)));
}

std::string PriorityWord(int item) {
    return std::string(
        list_format::PriorityWordFor(ValueAt(kPriorityItems, item, platform::Priority::Normal)));
}

int WaitItem(const std::string& word) {
    return ItemOf(kWaitItems, list_format::ProgramWaitFor(word));
}

// The word as the list holds it while the launcher reads it as the chosen item: an explicit
// "none", or a word it does not know, is saved as it stands until the user picks another wait.
std::string WaitWord(int item, const std::string& held) {
    const platform::ProgramWait chosen = ValueAt(kWaitItems, item, platform::ProgramWait::None);
    if (list_format::ProgramWaitFor(held) == chosen) return held;
    return std::string(list_format::WaitWordFor(chosen));
}

}  // namespace

void TFormZorviEdit::ShowSection(const TSection* section) {
    if (!section) return;
    Updating = true;
    EFileName.SetText(section->Program);
    EDefDir.SetText(section->Dir);
    ECommandLine.SetText(section->Params);
    UDPauseBefore.SetPosition(section->PauseBefore);
    UDPauseAfter.SetPosition(section->PauseAfter);
    UDFreeMegs.SetPosition(section->FreeMem);
    CBDisabled.SetChecked(section->Disabled == 1);
    ESectionName.SetText(section->Name);
    RGWindowPosition.SetItemIndex(WindowItem(section->Window));
    RGPriority.SetItemIndex(PriorityItem(section->Priority));
    // After CBDisabled, whose click has greyed or enabled the settings: the timeout's state
    // follows both.
    RGWait.SetItemIndex(WaitItem(section->Wait));
    UDWaitTimeout.SetPosition(section->WaitTimeout);
    Updating = false;
}

bool TFormZorviEdit::StoreSection(TSection* section) {
    if (LBSectionNames.ItemIndex() == -1 || !section) return true;
    if (!CheckSectionName(section)) return false;
    FSections.Rename(*section, ESectionName.Text());
    section->Program = EFileName.Text();
    section->Dir = EDefDir.Text();
    section->Params = ECommandLine.Text();
    // The up-downs hold what ShowSection gave them unless the user typed a number in range, so a
    // value outside the panel's ranges passes through unchanged.
    section->PauseBefore = UDPauseBefore.Position();
    section->PauseAfter = UDPauseAfter.Position();
    section->FreeMem = static_cast<std::uint16_t>(UDFreeMegs.Position());
    section->Disabled = CBDisabled.Checked() ? 1 : 0;
    section->Window = WindowWord(RGWindowPosition.ItemIndex());
    section->Priority = PriorityWord(RGPriority.ItemIndex());
    section->Wait = WaitWord(RGWait.ItemIndex(), section->Wait);
    section->WaitTimeout = UDWaitTimeout.Position();
    return true;
}

bool TFormZorviEdit::CheckSectionName(TSection* section) {
    if (section->Name.empty()) {
        host_.ShowMessage(Texts.EmptyName);
        host_.FocusControl(ESectionName);
        return false;
    }
    if (FSections.NameTaken(*section)) {
        host_.ShowMessage(Texts.DuplicateName);
        return false;
    }
    return true;
}

void TFormZorviEdit::SetSettingsEnabled(bool enabled) {
    for (TControl* control : SettingsControls()) control->SetEnabled(enabled);
    UpdateWaitTimeoutEnabled();
}

// RGWait is one of the settings: its state says whether they are greyed.
void TFormZorviEdit::UpdateWaitTimeoutEnabled() {
    const bool enabled = RGWait.Enabled() && RGWait.ItemIndex() > 0;
    for (TControl* control : WaitTimeoutControls()) control->SetEnabled(enabled);
}

void TFormZorviEdit::RGWaitClick() {
    UpdateWaitTimeoutEnabled();
    SetModified();
}

void TFormZorviEdit::CBDisabledClick() {
    SetSettingsEnabled(!CBDisabled.Checked());
    SetModified();
}

void TFormZorviEdit::UpdatePanelEnabled() {
    if (LBSectionNames.Count() == 0) {
        ShowSection(&FSections.Head());
        for (TControl* control : SettingsControls()) control->SetEnabled(false);
        for (TControl* control : SectionControls()) control->SetEnabled(false);
        UpdateWaitTimeoutEnabled();
        return;
    }
    for (TControl* control : SectionControls()) control->SetEnabled(true);
    SetSettingsEnabled(!CBDisabled.Checked());
}

}  // namespace zorvi::editor
