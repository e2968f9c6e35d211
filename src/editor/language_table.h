#pragma once
// The keys of a language file and the texts of the main window that each one replaces.

#include <string>
#include <string_view>
#include <vector>

namespace zorvi::editor {

class TControl;
class TFormZorviEdit;

// The section of a language file that the editor reads.
inline constexpr const char* kLanguageSection = "ZorviEdit";

struct LanguageTarget {
    // MenuHint: a menu caption shown as a tool button's hint, without its keyboard marks.
    // Text: a text of a dialog that the form holds for the front ends, not of a control.
    enum class Kind { Caption, Hint, MenuHint, Item, Text };
    TControl* control;
    Kind kind;
    int item = 0;                 // for Item: which item of a radio group
    std::string* text = nullptr;  // for Text
};

struct LanguageKey {
    const char* key;
    std::vector<LanguageTarget> targets;
};

// Every key, in the order the keys are read; no target is named by two keys. Every text the
// editor shows is a target: captions, hints and items of the controls and menus, messages,
// dialogs, file filters, the About box, and the number grouping.
std::vector<LanguageKey> LanguageTable(TFormZorviEdit& form);

// A caption as it reads without its keyboard marks: "&" before a letter marks the letter that
// selects the item with Alt, and "&&" stands for one "&".
std::string WithoutMnemonics(std::string_view caption);

// Sets text on one target: a caption, a hint, or the text of a radio item (which keeps the chosen
// item and fires nothing).
void SetLanguageText(const LanguageTarget& target, const std::string& text);

}  // namespace zorvi::editor
