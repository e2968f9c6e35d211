/*
 * Builds the native menu bar from menu item models and keeps the two in step. The constructor adds
 * the items under their command identifiers and hangs a mirroring call on the models; from then on
 * a changed model updates its own line. In the other direction the window passes on its messages:
 * a chosen command or an opening popup becomes a UserClick on the model. Pictures travel as an
 * index stored with the native item, which comes back when the window is asked to draw it.
 * MakeAccelerators uses the same identifiers, so a shortcut arrives as the same command.
 */
#include "editor/win32/main_menu.h"

#include <string>

namespace zorvi::editor::win32 {

namespace {

constexpr int kPictureSize = 16;
constexpr int kPictureGap = 3;  // between the picture and the item's text

std::string ItemText(const TMenuItem& item) {
    if (item.ShortCut().empty()) return item.Caption();
    return item.Caption() + "\t" + item.ShortCut();
}

void SetText(HMENU menu, UINT which, BOOL byPosition, const std::string& text) {
    MENUITEMINFOA info{};
    info.cbSize = sizeof info;
    info.fMask = MIIM_STRING;
    info.dwTypeData = const_cast<char*>(text.c_str());
    SetMenuItemInfoA(menu, which, byPosition, &info);
}

// "Ctrl+S" -> Ctrl and S; other shortcuts are not used by the editor.
bool ParseShortCut(const std::string& text, ACCEL& accel) {
    // Exactly one character may follow the prefix: Ctrl+S has 6 characters and gives key 83, while
    // Ctrl+F5 has 7 and is refused. The character is used as a virtual key code, which matches for
    // capital letters and digits.
    const std::string prefix = "Ctrl+";
    if (text.size() != prefix.size() + 1 || text.compare(0, prefix.size(), prefix) != 0) {
        return false;
    }
    accel.fVirt = FVIRTKEY | FCONTROL;
    accel.key = static_cast<WORD>(static_cast<unsigned char>(text.back()));
    return true;
}

}  // namespace

MainMenu::MainMenu(std::vector<Menu> menus, HIMAGELIST images)
    : menus_(std::move(menus)), images_(images), bar_(CreateMenu()) {
    for (std::size_t m = 0; m < menus_.size(); ++m) {
        HMENU popup = CreatePopupMenu();
        popups_.push_back(popup);
        for (const Item& item : menus_[m].items) {
            if (!item.model) {
                AppendMenuA(popup, MF_SEPARATOR, 0, nullptr);
                continue;
            }
            AppendMenuA(popup, MF_STRING, static_cast<UINT_PTR>(item.command),
                        ItemText(*item.model).c_str());
            if (item.model->ImageIndex() != Picture::None) {
                // The picture is drawn by the window (WM_DRAWITEM) from the image list.
                MENUITEMINFOA info{};
                info.cbSize = sizeof info;
                info.fMask = MIIM_BITMAP | MIIM_DATA;
                info.hbmpItem = HBMMENU_CALLBACK;
                // OnDrawItem gets this number back as itemData and uses it as the image's index.
                info.dwItemData =
                    static_cast<ULONG_PTR>(static_cast<int>(item.model->ImageIndex()));
                SetMenuItemInfoA(popup, static_cast<UINT>(item.command), FALSE, &info);
            }
        }
        // The popup must hang on the bar before MirrorItem runs, as that finds the item by its
        // command through the bar.
        AppendMenuA(bar_, MF_POPUP, reinterpret_cast<UINT_PTR>(popup),
                    menus_[m].title->Caption().c_str());
        menus_[m].title->OnMirror = [this, m] { MirrorTitle(m); };
        for (const Item& item : menus_[m].items) {
            if (!item.model) continue;
            // The reference stays good because menus_ is not changed after construction and the
            // object cannot be copied.
            item.model->OnMirror = [this, &item] { MirrorItem(item); };
            MirrorItem(item);
        }
    }
}

MainMenu::~MainMenu() {
    // The models may outlive this menu, so their callbacks, which hold this, are taken off.
    for (const Menu& menu : menus_) {
        menu.title->OnMirror = nullptr;
        for (const Item& item : menu.items) {
            if (item.model) item.model->OnMirror = nullptr;
        }
    }
    // A menu that a window has taken goes with that window.
    if (!window_) DestroyMenu(bar_);
}

void MainMenu::MirrorTitle(std::size_t index) {
    SetText(bar_, static_cast<UINT>(index), TRUE, menus_[index].title->Caption());
    // A changed title on a visible bar is not redrawn by itself.
    if (window_) DrawMenuBar(window_);
}

void MainMenu::MirrorItem(const Item& item) {
    SetText(bar_, static_cast<UINT>(item.command), FALSE, ItemText(*item.model));
    EnableMenuItem(bar_, static_cast<UINT>(item.command),
                   MF_BYCOMMAND | (item.model->Enabled() ? MF_ENABLED : MF_GRAYED));
    if (item.model->Checkable()) {
        CheckMenuItem(bar_, static_cast<UINT>(item.command),
                      MF_BYCOMMAND | (item.model->Checked() ? MF_CHECKED : MF_UNCHECKED));
    }
}

void MainMenu::OnInitMenuPopup(HMENU popup) {
    for (std::size_t m = 0; m < menus_.size(); ++m) {
        if (popups_[m] == popup) menus_[m].title->UserClick();
    }
}

bool MainMenu::OnCommand(int command) {
    for (const Menu& menu : menus_) {
        for (const Item& item : menu.items) {
            if (item.model && item.command == command) {
                item.model->UserClick();
                return true;
            }
        }
    }
    return false;
}

bool MainMenu::OnMeasureItem(MEASUREITEMSTRUCT& measure) const {
    if (measure.CtlType != ODT_MENU) return false;
    measure.itemWidth = kPictureSize + kPictureGap;
    measure.itemHeight = kPictureSize;
    return true;
}

bool MainMenu::OnDrawItem(const DRAWITEMSTRUCT& draw) const {
    if (draw.CtlType != ODT_MENU) return false;
    const int x = draw.rcItem.left;
    // Centres the picture in the line: with top 40 and bottom 62, y is 40 + (22 - 16) / 2 = 43.
    const int y = draw.rcItem.top + (draw.rcItem.bottom - draw.rcItem.top - kPictureSize) / 2;
    const UINT style = (draw.itemState & ODS_GRAYED) ? ILD_BLEND50 : ILD_TRANSPARENT;
    ImageList_Draw(images_, static_cast<int>(draw.itemData), draw.hDC, x, y, style);
    return true;
}

HACCEL MakeAccelerators(const std::vector<MainMenu::Menu>& menus) {
    std::vector<ACCEL> table;
    for (const MainMenu::Menu& menu : menus) {
        for (const MainMenu::Item& item : menu.items) {
            ACCEL accel{};
            // Separators and items without a Ctrl shortcut get no entry.
            if (!item.model || !ParseShortCut(item.model->ShortCut(), accel)) continue;
            accel.cmd = static_cast<WORD>(item.command);
            table.push_back(accel);
        }
    }
    return CreateAcceleratorTableA(table.data(), static_cast<int>(table.size()));
}

}  // namespace zorvi::editor::win32
