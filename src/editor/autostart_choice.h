#pragma once
// The dialog of File > Import autostart entries: the programs that the desktop starts at login,
// each with a tick, and whether to turn off the entries taken into the list.

#include <string>
#include <vector>

namespace zorvi::editor {

struct TAutostartChoice {
    struct Entry {
        std::string Name;
        std::string Program;
        std::string Source;  // where the desktop keeps the entry: a file, or a registry value
        bool Chosen = true;
    };
    std::string Caption;
    std::string TurnOffCaption;
    std::string OkCaption = "OK";
    std::string CancelCaption = "Cancel";
    std::vector<Entry> Entries;
    bool TurnOff = false;
};

}  // namespace zorvi::editor
