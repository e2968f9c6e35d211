#pragma once
// The main menu: File, Language and Help with their items, each mirroring its TMenuItem (caption
// with the shortcut after a tab, enabled state, check mark) and drawn with its picture from the
// image list.

#include <windows.h>
#include <commctrl.h>

#include <vector>

#include "editor/controls.h"

namespace zorvi::editor::win32 {

class MainMenu {
public:
    struct Item {
        TMenuItem* model;
        int command;
    };
    struct Menu {
        TMenuItem* title;
        std::vector<Item> items;  // an item with no model is a separator
    };

    MainMenu(std::vector<Menu> menus, HIMAGELIST images);
    ~MainMenu();
    MainMenu(const MainMenu&) = delete;
    MainMenu& operator=(const MainMenu&) = delete;

    // Given to the window, which destroys it with itself.
    HMENU Handle() const { return bar_; }
    void SetWindow(HWND window) { window_ = window; }

    // A menu command or accelerator; false when command is none of the items.
    bool OnCommand(int command);
    // WM_INITMENUPOPUP: a menu about to open clicks its title, so that the form can bring its
    // items up to date first.
    void OnInitMenuPopup(HMENU popup);
    // WM_MEASUREITEM and WM_DRAWITEM of an item's picture.
    bool OnMeasureItem(MEASUREITEMSTRUCT& measure) const;
    bool OnDrawItem(const DRAWITEMSTRUCT& draw) const;

private:
    void MirrorTitle(std::size_t index);
    void MirrorItem(const Item& item);

    std::vector<Menu> menus_;
    std::vector<HMENU> popups_;  // of menus_, in the same order
    HIMAGELIST images_;
    HMENU bar_;
    HWND window_ = nullptr;
};

// The accelerator table of the items' shortcuts ("Ctrl+N").
HACCEL MakeAccelerators(const std::vector<MainMenu::Menu>& menus);

}  // namespace zorvi::editor::win32
