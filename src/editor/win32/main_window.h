#pragma once
// The editor's main window: the menu, the tool bar and the two bands, each control tied to the
// form's model. The window only mirrors; every command runs in TFormZorviEdit.

#include <windows.h>

#include <memory>
#include <string>
#include <vector>

#include "editor/form_zorvi_edit.h"
#include "editor/win32/application_window.h"
#include "editor/win32/handles.h"
#include "editor/win32/main_menu.h"
#include "editor/win32/native_control.h"
#include "editor/win32/tool_bar.h"
#include "editor/win32/top_level_window.h"
#include "editor/win32/win32_host.h"

namespace zorvi::editor::win32 {

class MainWindow : public TopLevelWindow {
public:
    // application: the owner, which stands for the program on the task bar.
    MainWindow(TFormZorviEdit& form, Win32Host& host, ApplicationWindow& application);
    ~MainWindow() override;

    void Show(int showCommand);
    // Shortcuts and keyboard navigation between the controls; true when msg was used up.
    bool PreTranslate(MSG& msg);
    // The native window of a model control, or none.
    HWND HandleOf(const TControl& control) const;

private:
    LRESULT OnMessage(UINT message, WPARAM wParam, LPARAM lParam) override;

    void CreateWindowFrame();
    void CreateSettingsBand();
    void CreateAddedKeys();
    void CreateSectionBand();
    void CreateToolBar();
    void ChainTabOrder();
    int CommandOf(const TControl& model) const;
    void AddTooltips();
    // An arrow key on a radio button chooses the button it moves to; whether it was one.
    bool ChooseRadioByArrow(const MSG& msg);
    void SetDesignedSize();

    void OnCommand(WPARAM wParam, LPARAM lParam);
    bool OnNotify(const NMHDR& header, LRESULT& result);
    bool OnTooltipText(const NMHDR& header);
    void OnPaint();
    void OnClose();
    void FocusFirstControl();

    template <typename Control, typename... Args>
    Control& Add(Args&&... args) {
        controls_.push_back(std::make_unique<Control>(std::forward<Args>(args)...));
        return static_cast<Control&>(*controls_.back());
    }
    ControlArgs At(int id, Place place) const;

    TFormZorviEdit& form_;
    Win32Host& host_;
    ApplicationWindow& application_;
    int clientHeight_;  // the designed height, and the rows of the added keys
    UniqueFont font_;
    UniqueImageList images_;
    UniqueIcon upIcon_;
    UniqueIcon downIcon_;
    UniqueIcon bigIcon_;
    UniqueIcon smallIcon_;
    UniqueAccelerators accelerators_;
    std::vector<MainMenu::Menu> menuItems_;
    std::unique_ptr<MainMenu> menu_;
    std::vector<std::unique_ptr<NativeControl>> controls_;
    std::unique_ptr<ToolBar> toolBar_;
    HWND tooltip_ = nullptr;
    HWND lastFocus_ = nullptr;
    std::string tipText_;    // the text a tooltip is showing
    std::wstring tipTextW_;  // the same, for a tooltip that asks in UTF-16
};

}  // namespace zorvi::editor::win32
