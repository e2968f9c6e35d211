// Language files: replacing the window's texts with those of the chosen file.
#include <string>

#include "editor/form_zorvi_edit.h"
#include "editor/language_table.h"
#include "profile/profile_file.h"

namespace zorvi::editor {

namespace {
using system_settings::SettingRead;
using system_settings::SettingWrite;

constexpr const char* kLanguageFilter = "Language files|*.lng";
}  // namespace

void TFormZorviEdit::ApplyLanguage() {
    const SettingRead setting = system_.ReadLanguageSetting();
    if (setting.status == SettingRead::Status::WrongType) {
        host_.ShowMessage(Texts.LanguageSettingInvalid);
        return;
    }
    if (setting.value.empty()) return;

    ProfileFile file(setting.value);
    ProfileFile::ReadBatch batch(file);
    for (const LanguageKey& entry : LanguageTable(*this)) {
        // A missing or empty key leaves its texts: a text can be replaced, never emptied.
        const std::string text = file.ReadString(kLanguageSection, entry.key);
        if (text.empty()) continue;
        for (const LanguageTarget& target : entry.targets) SetLanguageText(target, text);
    }
    if (!Texts.ThousandsSeparator.empty()) SetThousandsSeparator(Texts.ThousandsSeparator);
}

void TFormZorviEdit::ChooseLanguageFile() {
    OpenDialog1.InitialDir = StartDirectory;
    OpenDialog1.DefaultExt = "lng";
    OpenDialog1.Filter = TranslatedFilter(kLanguageFilter, Texts);
    OpenDialog1.FileName.clear();
    if (!host_.ExecuteOpenDialog(OpenDialog1) || OpenDialog1.FileName.empty()) return;

    switch (system_.WriteLanguageSetting(OpenDialog1.FileName)) {
        case SettingWrite::NoAccess:
            // A user who may not change machine-wide settings: the choice is neither stored nor
            // applied, and nothing is said.
            return;
        case SettingWrite::Failed: host_.ShowMessage(Texts.LanguageSettingNotWritten); return;
        case SettingWrite::Written: break;
    }
    // Read back from the setting, so that what is applied is always what it holds.
    ApplyLanguage();
}

}  // namespace zorvi::editor
