#pragma once
// One small object per native control, tied to its control of the editor's model. The model's
// state is pushed into the native control through the model's OnMirror hook; what the user does to
// the native control arrives as WM_COMMAND or WM_NOTIFY at the main window, which hands it to the
// object (found through GWLP_USERDATA), and the object turns it into the model's User* call. After
// the call the native control is brought back in line with the model, so a refused selection
// returns and an edit shows what the model holds.
//
// Notifications that a native control sends while it is being mirrored are the editor's own doing
// and are dropped, so mirroring never feeds back into the model.

#include <windows.h>

#include <string>
#include <vector>

#include "editor/controls.h"
#include "editor/win32/layout.h"

namespace zorvi::editor::win32 {

// How a native control is created.
struct ControlArgs {
    HWND parent = nullptr;
    int id = 0;
    Place place{};
    DWORD style = 0;  // added to WS_CHILD | WS_VISIBLE
    DWORD exStyle = 0;
    HFONT font = nullptr;
};

// Creates a child window of a system class; throws when the system refuses.
HWND CreateChild(const char* className, const std::string& text, const ControlArgs& args);

// A window's text as a std::string, whatever its length.
std::string WindowText(HWND hwnd);
// Sets the text only when it differs, so that an edit keeps its caret and selection.
void SetWindowTextIfChanged(HWND hwnd, const std::string& text);

class NativeControl {
public:
    explicit NativeControl(TControl& model);
    virtual ~NativeControl();
    NativeControl(const NativeControl&) = delete;
    NativeControl& operator=(const NativeControl&) = delete;

    TControl& Model() const { return model_; }
    // The window that focus and tooltips use for this control.
    HWND Handle() const { return hwnd_; }

    // The object that a native control belongs to, or none.
    static NativeControl* FromHandle(HWND hwnd);
    // True while some control is being mirrored: its notifications are not the user's.
    static bool Mirroring() { return mirrorDepth_ > 0; }

    // The user's action: a notification code from WM_COMMAND of the window from.
    virtual void OnCommand(int /*code*/, HWND /*from*/) {}
    // WM_NOTIFY; true when handled, with its result in result.
    virtual bool OnNotify(const NMHDR& /*header*/, LRESULT& /*result*/) { return false; }

    // Pushes the model's whole state into the native control.
    void Mirror();

protected:
    // Call once the window exists: ties it to this object and shows the model's state.
    void Attach(HWND hwnd);
    // Ties a further window (a radio button of a group) to this object.
    void AttachPart(HWND hwnd);
    virtual void MirrorState() = 0;

private:
    static inline int mirrorDepth_ = 0;
    TControl& model_;
    HWND hwnd_ = nullptr;
    std::vector<HWND> parts_;
};

class Label : public NativeControl {
public:
    Label(TLabel& model, const ControlArgs& args, DWORD align);

private:
    void MirrorState() override;
};

class EditBox : public NativeControl {
public:
    EditBox(TEdit& model, const ControlArgs& args);
    void OnCommand(int code, HWND from) override;

private:
    void MirrorState() override;
    TEdit& edit_;
};

class CheckBox : public NativeControl {
public:
    CheckBox(TCheckBox& model, const ControlArgs& args);
    void OnCommand(int code, HWND from) override;

private:
    void MirrorState() override;
    TCheckBox& checkBox_;
};

class PushButton : public NativeControl {
public:
    // icon: a picture instead of the caption, or none.
    PushButton(TButton& model, const ControlArgs& args, HICON icon = nullptr);
    void OnCommand(int code, HWND from) override;

private:
    void MirrorState() override;
    TButton& button_;
    bool hasIcon_;
};

// A group box with one radio button per item, in as many columns as there are items; a column
// widens to show its text whole.
class RadioGroup : public NativeControl {
public:
    RadioGroup(TRadioGroup& model, const ControlArgs& args);
    void OnCommand(int code, HWND from) override;
    // The radio buttons, for tooltips and focus.
    const std::vector<HWND>& Buttons() const { return buttons_; }
    // The button that an arrow key on button from moves to, as in a dialog: the next enabled
    // one (Right, Down) or the one before (Left, Up), round the group. None when from is no
    // button of this group or key no arrow.
    HWND ButtonAfterArrow(HWND from, WPARAM key) const;

private:
    void MirrorState() override;
    void PlaceButtons();
    TRadioGroup& group_;
    ControlArgs args_;
    std::vector<HWND> buttons_;
};

class ListBox : public NativeControl {
public:
    ListBox(TListBox& model, const ControlArgs& args, int itemHeight);
    void OnCommand(int code, HWND from) override;

private:
    void MirrorState() override;
    TListBox& listBox_;
    std::vector<std::string> shown_;  // the items as the native list holds them
};

// The up-down control beside its edit (which has its own EditBox). Its arrows step the model's
// up-down, which reads the number from the edit's text, keeps to its range and writes the new
// number back into the edit, grouped with the system's thousands separator as the common control
// groups it; the control's own stepping is declined, so its range and position never disagree
// with the model's (a number outside the range, read from a list, is the model's to step from).
class UpDown : public NativeControl {
public:
    UpDown(TUpDown& model, HWND buddy, const ControlArgs& args);
    bool OnNotify(const NMHDR& header, LRESULT& result) override;

private:
    void MirrorState() override {}
    TUpDown& upDown_;
};

}  // namespace zorvi::editor::win32
