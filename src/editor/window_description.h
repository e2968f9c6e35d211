#pragma once
// What the editor's window is made of beyond its controls: the menus and the tool bar in their
// order, and the About box's contents. The form gives them; both front ends build from them.

#include <string>
#include <vector>

#include "editor/controls.h"

namespace zorvi::editor {

// One menu of the menu bar: its title and its items in order; a null item is a separator line.
struct TMenuDescription {
    TMenuItem* Title;
    std::vector<TMenuItem*> Items;
};

// The About box: its caption, the program's name with the version in bold, two labelled read-only
// fields and a longer text. Paragraphs in Text are separated by an empty line ("\n\n").
struct TAboutContent {
    struct Field {
        std::string Label;
        std::string Value;
    };
    std::string Caption;
    std::string Name;
    Field ProgramField;
    Field ListsField;
    std::string Text;
    std::string CloseCaption = "OK";
};

}  // namespace zorvi::editor
