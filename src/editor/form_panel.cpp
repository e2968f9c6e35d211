// The property panel: moving one section's values between its record and the controls.
#include <cstdint>

#include "editor/form_zorvi_edit.h"

namespace zorvi::editor {

namespace {

int WindowItem(const std::string& word) {
    if (word == "max") return 1;
    if (word == "min") return 2;
    if (word == "hide") return 3;
    return 0;
}

int PriorityItem(const std::string& word) {
    if (word == "idle") return 0;
    if (word == "high") return 2;
    if (word == "real") return 3;
    return 1;
}

const char* WindowWord(int item) {
    switch (item) {
        case 1: return "max";
        case 2: return "min";
        case 3: return "hide";
        default: return "norm";
    }
}

const char* PriorityWord(int item) {
    switch (item) {
        case 0: return "idle";
        case 2: return "high";
        case 3: return "real";
        default: return "norm";
    }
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
    section->PauseBefore = static_cast<std::uint16_t>(UDPauseBefore.Position());
    section->PauseAfter = static_cast<std::uint16_t>(UDPauseAfter.Position());
    section->FreeMem = static_cast<std::uint16_t>(UDFreeMegs.Position());
    section->Disabled = CBDisabled.Checked() ? 1 : 0;
    section->Window = WindowWord(RGWindowPosition.ItemIndex());
    section->Priority = PriorityWord(RGPriority.ItemIndex());
    return true;
}

bool TFormZorviEdit::CheckSectionName(TSection* section) {
    if (section->Name.empty()) {
        host_.ShowMessage(kMsgEmptyName);
        host_.FocusControl(ESectionName);
        return false;
    }
    if (FSections.NameTaken(*section)) {
        host_.ShowMessage(kMsgDuplicateName);
        return false;
    }
    return true;
}

void TFormZorviEdit::SetSettingsEnabled(bool enabled) {
    for (TControl* control : SettingsControls()) control->SetEnabled(enabled);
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
        return;
    }
    for (TControl* control : SectionControls()) control->SetEnabled(true);
    SetSettingsEnabled(!CBDisabled.Checked());
}

}  // namespace zorvi::editor
