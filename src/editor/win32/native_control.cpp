/*
 * Creates and reads child windows, and ties a model control to its native window in both
 * directions. Attach stores the object's address in the window, where FromHandle finds it, and
 * sets the model's OnMirror hook to run Mirror. The destructor undoes both ties.
 */
#include "editor/win32/native_control.h"

#include <stdexcept>

namespace zorvi::editor::win32 {

HWND CreateChild(const char* className, const std::string& text, const ControlArgs& args) {
    HWND hwnd = CreateWindowExA(
        args.exStyle, className, text.c_str(), WS_CHILD | WS_VISIBLE | args.style, args.place.x,
        args.place.y, args.place.width, args.place.height, args.parent,
        reinterpret_cast<HMENU>(static_cast<INT_PTR>(args.id)), GetModuleHandleA(nullptr), nullptr);
    if (!hwnd) {
        throw std::runtime_error(std::string("CreateWindowEx(") + className + ") failed, error " +
                                 std::to_string(GetLastError()));
    }
    if (args.font) SendMessageA(hwnd, WM_SETFONT, reinterpret_cast<WPARAM>(args.font), FALSE);
    return hwnd;
}

std::string WindowText(HWND hwnd) {
    const int length = GetWindowTextLengthA(hwnd);
    if (length <= 0) return {};
    // One char more than the text, for the terminating null. The reported length may be too high,
    // so the string is then cut to what was copied.
    std::string text(static_cast<std::size_t>(length) + 1, '\0');
    const int copied = GetWindowTextA(hwnd, text.data(), length + 1);
    text.resize(copied > 0 ? static_cast<std::size_t>(copied) : 0);
    return text;
}

void SetWindowTextIfChanged(HWND hwnd, const std::string& text) {
    if (WindowText(hwnd) != text) SetWindowTextA(hwnd, text.c_str());
}

NativeControl::NativeControl(TControl& model) : model_(model) {}

NativeControl::~NativeControl() {
    // The windows go with their parent; only the model must stop calling into this object.
    model_.OnMirror = nullptr;
    // With the address zeroed, FromHandle returns none for a window that outlives its object.
    if (hwnd_ && IsWindow(hwnd_)) SetWindowLongPtrA(hwnd_, GWLP_USERDATA, 0);
    for (HWND part : parts_) {
        if (IsWindow(part)) SetWindowLongPtrA(part, GWLP_USERDATA, 0);
    }
}

NativeControl* NativeControl::FromHandle(HWND hwnd) {
    if (!hwnd) return nullptr;
    return reinterpret_cast<NativeControl*>(GetWindowLongPtrA(hwnd, GWLP_USERDATA));
}

// Mirror runs MirrorState at once, so a derived constructor calls this only after setting the
// members that MirrorState reads.
void NativeControl::Attach(HWND hwnd) {
    hwnd_ = hwnd;
    SetWindowLongPtrA(hwnd_, GWLP_USERDATA, reinterpret_cast<LONG_PTR>(this));
    model_.OnMirror = [this] { Mirror(); };
    Mirror();
}

void NativeControl::AttachPart(HWND hwnd) {
    parts_.push_back(hwnd);
    SetWindowLongPtrA(hwnd, GWLP_USERDATA, reinterpret_cast<LONG_PTR>(this));
}

void NativeControl::Mirror() {
    // A count, not a flag: when one control's mirroring sets off another's, the depth goes 1, 2, 1
    // and Mirroring() stays true until the outer one ends. The destructor also counts down when
    // MirrorState throws.
    struct Depth {
        int& depth;
        explicit Depth(int& d) : depth(d) { ++depth; }
        ~Depth() { --depth; }
    } depth(mirrorDepth_);
    const BOOL enabled = model_.Enabled() ? TRUE : FALSE;
    EnableWindow(hwnd_, enabled);
    for (HWND part : parts_) EnableWindow(part, enabled);
    MirrorState();
}

}  // namespace zorvi::editor::win32
