#pragma once
// The editor's controls as plain objects. Each holds the state that a desktop widget holds and
// fires its change or click event synchronously inside the assignment that changes that state, and
// only when the state really changes, as the native widgets do. Setting state from code is what the
// editor does; the User* calls are what a person at the keyboard or mouse does, and they do nothing
// on a disabled control.
//
// A front end mirrors each object into a native widget: OnMirror runs after every change of state
// (text, tick, items, enabled, caption, hint), before the control's own event.

#include <cstdint>
#include <functional>
#include <optional>
#include <string>
#include <vector>

namespace zorvi::editor {

using Event = std::function<void()>;

class TControl {
public:
    explicit TControl(std::string name) : name_(std::move(name)) {}
    virtual ~TControl() = default;
    TControl(const TControl&) = delete;
    TControl& operator=(const TControl&) = delete;

    const std::string& Name() const { return name_; }
    bool Enabled() const { return enabled_; }
    void SetEnabled(bool enabled);
    const std::string& Caption() const { return caption_; }
    void SetCaption(std::string caption);
    const std::string& Hint() const { return hint_; }
    void SetHint(std::string hint);

    Event OnMirror;

protected:
    void Mirror() const {
        if (OnMirror) OnMirror();
    }
    static void Fire(const Event& event) {
        if (event) event();
    }

private:
    std::string name_;
    bool enabled_ = true;
    std::string caption_;
    std::string hint_;
};

class TLabel : public TControl {
public:
    using TControl::TControl;
};

class TEdit : public TControl {
public:
    using TControl::TControl;
    const std::string& Text() const { return text_; }
    void SetText(std::string text);
    bool UserEdit(std::string text);  // the user's typing leaves text in the edit

    Event OnChange;

private:
    std::string text_;
};

class TCheckBox : public TControl {
public:
    using TControl::TControl;
    bool Checked() const { return checked_; }
    void SetChecked(bool checked);
    bool UserClick();  // toggles the tick

    Event OnClick;

private:
    bool checked_ = false;
};

class TButton : public TControl {
public:
    using TControl::TControl;
    bool UserClick();

    Event OnClick;
};

// A group of radio buttons; ItemIndex -1 means no item is chosen.
class TRadioGroup : public TControl {
public:
    using TControl::TControl;
    const std::vector<std::string>& Items() const { return items_; }
    void SetItems(std::vector<std::string> items);
    void SetItemText(int index, std::string text);  // keeps the chosen item, fires nothing
    int ItemIndex() const { return itemIndex_; }
    void SetItemIndex(int index);
    bool UserSelect(int index);

    Event OnClick;

private:
    std::vector<std::string> items_;
    int itemIndex_ = -1;
};

// A single-selection list box. Selecting an item from code raises no click; the user's
// selection of another item does.
class TListBox : public TControl {
public:
    using TControl::TControl;
    const std::vector<std::string>& Items() const { return items_; }
    int Count() const { return static_cast<int>(items_.size()); }
    void Clear();
    void Add(std::string item);
    void SetItems(std::vector<std::string> items);  // replaces all items; nothing selected
    void SetItemText(int index, std::string text);  // the selection stays where it is
    int ItemIndex() const { return itemIndex_; }
    void SetItemIndex(int index);  // out of range selects nothing
    bool UserSelect(int index);

    Event OnClick;

private:
    std::vector<std::string> items_;
    int itemIndex_ = -1;
};

// An up-down control attached to an edit, in the platform's standard form: it writes its
// position into the edit as a decimal number grouped from 1000 up, reads the number back from
// the edit's text whenever it is asked for its position, and its arrows step by the increment
// within the range.
class TUpDown : public TControl {
public:
    // The arrows step within min..max; typed numbers are taken within typedMin..typedMax, which
    // may be wider (a pause typed as 60,000 when the arrows stop at 32,000).
    TUpDown(std::string name, TEdit& associate, std::int32_t min, std::int32_t max,
            std::int32_t increment, std::optional<std::int32_t> typedMax = std::nullopt,
            std::optional<std::int32_t> typedMin = std::nullopt);

    std::int32_t Min() const { return min_; }
    std::int32_t Max() const { return max_; }
    std::int32_t Increment() const { return increment_; }
    std::int32_t TypedMin() const { return typedMin_; }
    std::int32_t TypedMax() const { return typedMax_; }
    TEdit& Associate() const { return associate_; }

    // The number in the edit becomes the position. A typed number beyond typedMin..typedMax is
    // held at the nearer end, and the edit then shows what was taken; any other text keeps the
    // old position, and so does the text that SetPosition wrote, whatever the ranges.
    std::int32_t Position();
    // Shown in the edit as given, even outside the range: a value is never altered by showing
    // it.
    void SetPosition(std::int32_t position);
    // The user's choice of grouping separator; the front end sets the system's.
    void SetThousandsSeparator(std::string separator);

    // The arrows step from the number shown and never past their own end: Up does nothing at or
    // above max, Down nothing at or below min.
    bool UserArrowUp() { return Step(increment_); }
    bool UserArrowDown() { return Step(-increment_); }

private:
    bool Step(std::int32_t delta);

    TEdit& associate_;
    std::int32_t min_;
    std::int32_t max_;
    std::int32_t increment_;
    std::int32_t typedMin_;
    std::int32_t typedMax_;
    std::int32_t position_ = 0;
    std::string separator_ = ",";
};

// The pictures of the tool bar and the menus, by what they show. The values are their places in
// the window's strip of kPictureCount pictures of 16 x 16 pixels, of which only these are used.
enum class Picture : int { None = -1, New = 0, Open = 1, Save = 2, About = 11, LanguageFile = 12 };
inline constexpr int kPictureCount = 13;

class TMenuItem : public TControl {
public:
    TMenuItem(std::string name, std::string caption, std::string shortCut = {},
              Picture picture = Picture::None);
    const std::string& ShortCut() const { return shortCut_; }
    Picture ImageIndex() const { return imageIndex_; }
    // A checkable item shows a check mark while it is checked. The form sets the mark; a click
    // only fires OnClick, whose handler decides what the mark becomes.
    bool Checkable() const { return checkable_; }
    void SetCheckable(bool checkable) { checkable_ = checkable; }
    bool Checked() const { return checked_; }
    void SetChecked(bool checked);
    bool UserClick();

    Event OnClick;

private:
    std::string shortCut_;
    Picture imageIndex_;
    bool checkable_ = false;
    bool checked_ = false;
};

enum class TMouseButton { Left, Right, Middle };

// A tool bar button: bound to a menu item it runs that item's command; otherwise its own
// handlers.
class TToolButton : public TControl {
public:
    TToolButton(std::string name, Picture picture, TMenuItem* action = nullptr);
    Picture ImageIndex() const { return imageIndex_; }
    TMenuItem* Action() const { return action_; }
    bool UserClick(TMouseButton button = TMouseButton::Left);

    std::function<void(TMouseButton)> OnMouseUp;

private:
    Picture imageIndex_;
    TMenuItem* action_;
};

// The file-open and file-save dialogs keep their settings between runs, as the native ones do;
// each command sets those it needs before running a dialog through the host.
struct TFileDialog {
    std::string DefaultExt;  // added to a typed name without extension; empty adds none
    std::string Filter;      // "Zorvi files|*.zrv", pairs of description and pattern
    std::string FileName;    // the suggested name before, the chosen path after a run
    std::string InitialDir;  // empty lets the system choose
};

}  // namespace zorvi::editor
