// A key that the panel has no named controls for gets controls made from its row: shown, stored,
// saved, greyed with the settings, in the tab order and named by the language file, whatever its
// type. The test rows stand for new keys: each has a name of its own over a field that an
// existing key also holds, and comes after that key, so what it stores is what the file keeps.
#include <gtest/gtest.h>

#include <algorithm>
#include <functional>
#include <string>
#include <vector>

#include "editor/language_table.h"
#include "editor_fixture.h"
#include "list_format/entry_schema.h"

namespace zorvi::editor::test::test_added_keys {
namespace {

using list_format::KeyRow;
using list_format::KeyType;
using list_format::ListEntry;
using list_format::WordChoice;

constexpr WordChoice kTryWords[] = {
    {"none", "TryWord_None", "Not at all"},
    {"window", "TryWord_Window", "A window"},
    {"exit", "TryWord_Exit", "The end"},
};

KeyRow TryRow(std::string_view name, KeyType type) {
    KeyRow row{.name = name, .type = type};
    row.editor.captionKey = "Try_Text";
    row.editor.caption = "Try:";
    row.editor.hintKey = "Try_Hint";
    row.editor.hint = "A key to try";
    return row;
}

// The panel's rows and one more.
std::vector<KeyRow> RowsWith(const KeyRow& added) {
    std::vector<KeyRow> rows(list_format::EntryRows().begin(), list_format::EntryRows().end());
    rows.push_back(added);
    return rows;
}

// The controls made for the key of this name; the last of the added ones, after any that the
// shipped keys have.
TFormZorviEdit::TKeyControls AddedKey(TFormZorviEdit& form, std::string_view name) {
    const std::vector<TFormZorviEdit::TKeyControls> added = form.AddedKeyControls();
    EXPECT_FALSE(added.empty());
    if (added.empty()) return {.Row = nullptr, .Label = nullptr};
    EXPECT_EQ(added.back().Row->name, name);
    return added.back();
}

struct Case {
    const char* name;
    KeyRow row;
    const char* sectionLine;  // the existing key's line in the list
    std::function<bool(const TFormZorviEdit::TKeyControls&)> shown;
    std::function<bool(const TFormZorviEdit::TKeyControls&)> change;  // as the user does
    const char* key;                                                  // saved as
    const char* saved;
};

std::vector<Case> Cases() {
    KeyRow number = TryRow("try_number", KeyType::Number);
    number.number = &ListEntry::FreeMem;
    number.defaultNumber = 0;
    number.least = 0;
    number.most = 5000;
    number.editor.afterKey = "Try_After";
    number.editor.after = "units";
    number.editor.arrowsMost = 5000;
    number.editor.arrowsStep = 10;
    KeyRow text = TryRow("try_text", KeyType::Text);
    text.text = &ListEntry::Params;
    KeyRow word = TryRow("try_word", KeyType::Word);
    word.text = &ListEntry::Wait;
    word.defaultWord = "none";
    word.words = kTryWords;
    KeyRow flag = TryRow("try_flag", KeyType::Flag);
    flag.number = &ListEntry::FreeMem;
    return {
        {"Number", number, "freemem=70",
         [](const auto& key) { return key.Edit->Text() == "70" && key.After; },
         [](const auto& key) { return key.UpDown->UserArrowUp(); }, "freemem", "80"},
        {"Text", text, "params=-a", [](const auto& key) { return key.Edit->Text() == "-a"; },
         [](const auto& key) { return key.Edit->UserEdit("-b c"); }, "params", "-b c"},
        {"Word", word, "wait=window", [](const auto& key) { return key.Group->ItemIndex() == 1; },
         [](const auto& key) { return key.Group->UserSelect(2); }, "wait", "exit"},
        {"Flag", flag, "freemem=1", [](const auto& key) { return key.Check->Checked(); },
         [](const auto& key) { return key.Check->UserClick(); }, "freemem", "0"},
    };
}

TEST(AddedKeys, ARowWithoutNamedControlsIsShownStoredAndSavedThroughItsOwn) {
    for (const Case& c : Cases()) {
        SCOPED_TRACE(c.name);
        TempFolder folder;
        ScriptedHost host;
        ScriptedSystem system;
        system.temporaryDirectory = folder.Path().string();
        const std::vector<KeyRow> rows = RowsWith(c.row);
        TFormZorviEdit form(host, system, rows);
        host.form = &form;

        const TFormZorviEdit::TKeyControls key = AddedKey(form, c.row.name);
        ASSERT_NE(key.Row, nullptr);
        EXPECT_EQ(key.Label->Caption(), "Try:");
        EXPECT_EQ(key.Label->Hint(), "A key to try");
        EXPECT_EQ(form.KeyControls().back().Row, key.Row);

        const std::string path = folder.File("list.zrv");
        WriteBytes(path, std::string("[config]\norder=S\n[S]\nprogram=p\n") + c.sectionLine + "\n");
        form.InitializeEditor(path, {});
        form.FormShow();
        EXPECT_TRUE(c.shown(key));
        EXPECT_FALSE(form.Modified);
        ASSERT_TRUE(c.change(key));
        EXPECT_TRUE(form.Modified) << "a change of the added control is a change of the list";
        ASSERT_TRUE(form.SaveDocument());
        EXPECT_EQ(KeyIn(path, "S", c.key), c.saved);

        // Greyed with the other settings of a disabled section, and reached by Tab.
        TControl* field = key.Edit    ? static_cast<TControl*>(key.Edit)
                          : key.Group ? static_cast<TControl*>(key.Group)
                                      : static_cast<TControl*>(key.Check);
        ASSERT_TRUE(form.CBDisabled.UserClick());
        EXPECT_FALSE(field->Enabled());
        ASSERT_TRUE(form.CBDisabled.UserClick());
        EXPECT_TRUE(field->Enabled());
        const std::vector<TControl*> tabs = form.TabOrder();
        EXPECT_NE(std::find(tabs.begin(), tabs.end(), field), tabs.end());
    }
}

TEST(AddedKeys, TheLanguageFileNamesAnAddedKeysTexts) {
    const std::vector<Case> cases = Cases();
    TempFolder folder;
    ScriptedHost host;
    ScriptedSystem system;
    system.temporaryDirectory = folder.Path().string();
    const std::vector<KeyRow> rows = RowsWith(cases[0].row);
    TFormZorviEdit form(host, system, rows);
    host.form = &form;
    form.InitializeEditor({}, {});
    const std::string language = folder.File("try.lng");
    WriteBytes(language,
               "[ZorviEdit]\nTry_Text=Probe:\nTry_Hint=Ein Probeschluessel\nTry_After=Stueck\n");
    system.languageSetting = {system_settings::SettingRead::Status::Found, language};
    form.ApplyLanguage();
    const TFormZorviEdit::TKeyControls key = AddedKey(form, cases[0].row.name);
    ASSERT_NE(key.Row, nullptr);
    EXPECT_EQ(key.Label->Caption(), "Probe:");
    EXPECT_EQ(key.Edit->Hint(), "Ein Probeschluessel");
    EXPECT_EQ(key.After->Caption(), "Stueck");
}

TEST(AddedKeys, EveryShippedKeyWithACaptionHasControlsOnThePanel) {
    TempFolder folder;
    ScriptedHost host;
    ScriptedSystem system;
    TFormZorviEdit form(host, system);
    for (const KeyRow& row : list_format::EntryRows()) {
        if (row.editor.caption.empty()) continue;
        const std::vector<TFormZorviEdit::TKeyControls> keys = form.KeyControls();
        EXPECT_NE(std::find_if(keys.begin(), keys.end(),
                               [&](const auto& key) { return key.Row == &row; }),
                  keys.end())
            << row.name;
    }
}

}  // namespace
}  // namespace zorvi::editor::test::test_added_keys
