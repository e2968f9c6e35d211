#pragma once
// The tool bar: flat buttons with pictures from the image list, no captions, hints as tooltips.
// Each button mirrors its TToolButton; a click (the left button's release) and the release of the
// right or middle button on it become the model's UserClick with that mouse button.

#include <windows.h>
#include <commctrl.h>

#include <string>
#include <vector>

#include "editor/controls.h"
#include "editor/win32/layout.h"

namespace zorvi::editor::win32 {

class Win32Host;

class ToolBar {
public:
    struct Button {
        TToolButton* model;  // none: a separator
        int command;         // the separator's width
    };

    // Right and middle releases run inside host's guard; clicks come through OnCommand, which
    // the caller guards.
    ToolBar(Win32Host& host, HWND parent, int id, Place place, HIMAGELIST images,
            std::vector<Button> buttons);
    ~ToolBar();
    ToolBar(const ToolBar&) = delete;
    ToolBar& operator=(const ToolBar&) = delete;

    HWND Handle() const { return hwnd_; }
    // WM_COMMAND from the tool bar; false when command is none of its buttons.
    bool OnCommand(int command);
    // The hint of the button with this command, for its tooltip.
    const std::string* Hint(int command) const;

private:
    static LRESULT CALLBACK Subclass(HWND hwnd, UINT message, WPARAM wParam, LPARAM lParam,
                                     UINT_PTR id, DWORD_PTR self);
    void MouseUp(LPARAM position, TMouseButton button);
    void Mirror(const Button& button);
    const Button* Find(int command) const;

    Win32Host& host_;
    HWND hwnd_ = nullptr;
    std::vector<Button> buttons_;
};

}  // namespace zorvi::editor::win32
