// TopLevelWindow in this process: its handlers run only on a whole window, and no message reaches
// an object whose window is gone or which is being destroyed. The same for BoundDialogProc.
#include "editor/win32/top_level_window.h"

#include <windows.h>

#include <gtest/gtest.h>

#include <algorithm>
#include <cstdint>
#include <vector>

namespace zorvi::test::test_top_level_window {
namespace {

using editor::win32::BoundDialogProc;
using editor::win32::TopLevelWindow;
using editor::win32::WindowClass;
using editor::win32::WindowFrame;

constexpr const char* kClassName = "ZorviTopLevelWindowTest";
// WM_APP and up is the application's own range, so the system sends no such message itself and a
// ping in a log came from a test.
constexpr UINT kPing = WM_APP + 1;

bool Contains(const std::vector<UINT>& messages, UINT message) {
    return std::find(messages.begin(), messages.end(), message) != messages.end();
}

// Writes down every message it is handed, with the handle it had then; closing destroys it.
class RecordingWindow : public TopLevelWindow {
public:
    // The log is held by reference and is still written to while the window goes down, so it must
    // be declared before the window and outlive it.
    explicit RecordingWindow(std::vector<UINT>& log, bool destroyFirst = false)
        : log_(log), destroyFirst_(destroyFirst) {
        WindowClass windowClass;
        windowClass.name = kClassName;
        WindowFrame frame;
        frame.caption = "Recording";
        frame.style = WS_POPUP | WS_CAPTION;
        frame.x = 10;
        frame.y = 10;
        frame.width = 120;
        frame.height = 80;
        // Create comes last: messages may reach OnMessage while it runs, and by then log_ and both
        // flags are already initialized.
        created = Create(windowClass, frame);
    }
    ~RecordingWindow() override {
        // Done here, the window goes while this class's OnMessage is still the override in force,
        // so a message let through would land in the log. Left to the base destructor, the
        // override would already be out of reach and the log could prove nothing.
        if (destroyFirst_) Destroy();
    }

    bool created = false;
    // Starts true and is only ever cleared, so a single message handled without a handle shows at
    // the end.
    bool handleWhileHandling = true;

private:
    LRESULT OnMessage(UINT message, WPARAM wParam, LPARAM lParam) override {
        log_.push_back(message);
        if (!Handle()) handleWhileHandling = false;
        // Default handling answers 0 to an unknown message, so 42 proves that the result came from
        // here.
        if (message == kPing) return 42;
        if (message == WM_CLOSE) {
            // DestroyWindow sends WM_DESTROY and WM_NCDESTROY before it returns, so OnMessage is
            // entered again from inside this call.
            DestroyWindow(Handle());
            return 0;
        }
        return TopLevelWindow::OnMessage(message, wParam, lParam);
    }

    std::vector<UINT>& log_;
    bool destroyFirst_;
};

TEST(TopLevelWindow, HandlesNoMessageBeforeCreationHasReturned) {
    std::vector<UINT> log;
    RecordingWindow window(log);
    ASSERT_TRUE(window.created);
    ASSERT_NE(window.Handle(), nullptr);
    // Windows sends both of these before the creating call returns, so their absence shows that
    // they were kept from the handler.
    EXPECT_FALSE(Contains(log, WM_NCCREATE));
    EXPECT_FALSE(Contains(log, WM_CREATE));
    EXPECT_EQ(SendMessageA(window.Handle(), kPing, 0, 0), 42);
    EXPECT_TRUE(Contains(log, kPing));
    EXPECT_TRUE(window.handleWhileHandling);
    char caption[32] = {};
    GetWindowTextA(window.Handle(), caption, sizeof caption);
    EXPECT_STREQ(caption, "Recording");
}

TEST(TopLevelWindow, ASecondWindowOfTheClassIsCreatedToo) {
    std::vector<UINT> firstLog;
    std::vector<UINT> secondLog;
    RecordingWindow first(firstLog);
    // Registering a class name a second time fails in Windows, so Create has to get past a class
    // that is already there.
    RecordingWindow second(secondLog);
    ASSERT_TRUE(first.created);
    ASSERT_TRUE(second.created);
    SendMessageA(second.Handle(), kPing, 0, 0);
    EXPECT_FALSE(Contains(firstLog, kPing));
    EXPECT_TRUE(Contains(secondLog, kPing));
}

TEST(TopLevelWindow, AWindowDestroyedFromItsHandlerLeavesNoHandle) {
    std::vector<UINT> log;
    RecordingWindow window(log);
    // Copied first, since Handle() is null once the window is gone.
    HWND hwnd = window.Handle();
    SendMessageA(hwnd, WM_CLOSE, 0, 0);
    EXPECT_FALSE(IsWindow(hwnd));
    EXPECT_EQ(window.Handle(), nullptr);
    // Its last messages were handled while the handle was still there.
    EXPECT_TRUE(Contains(log, WM_DESTROY));
    EXPECT_TRUE(Contains(log, WM_NCDESTROY));
    EXPECT_TRUE(window.handleWhileHandling);
}

TEST(TopLevelWindow, TheDestructorDestroysTheWindow) {
    std::vector<UINT> log;
    HWND hwnd = nullptr;
    {
        RecordingWindow window(log);
        hwnd = window.Handle();
        ASSERT_TRUE(IsWindow(hwnd));
    }
    EXPECT_FALSE(IsWindow(hwnd));
}

TEST(TopLevelWindow, DestroyLetsGoBeforeTheWindowsLastMessages) {
    std::vector<UINT> log;
    HWND hwnd = nullptr;
    {
        RecordingWindow window(log, true);
        hwnd = window.Handle();
        // Drops what was logged since creation, so whatever is left after the scope arrived during
        // destruction.
        log.clear();
    }
    EXPECT_FALSE(IsWindow(hwnd));
    EXPECT_TRUE(log.empty()) << log.size() << " messages reached the object being destroyed";
}

// A dialog's object, for BoundDialogProc.
struct RecordingDialog {
    std::vector<UINT> log;
    INT_PTR OnDialogMessage(HWND, UINT message, WPARAM, LPARAM) {
        log.push_back(message);
        // TRUE lets the system set the first focus; FALSE leaves the message to the dialog's
        // default handling.
        return message == WM_INITDIALOG ? TRUE : FALSE;
    }
};

TEST(BoundDialogProc, RoutesFromInitDialogToNcDestroy) {
    // An empty template: style, extended style, no controls, place and size, no menu, the
    // standard class, an empty caption.
    std::vector<std::uint16_t> words(sizeof(DLGTEMPLATE) / 2, 0);
    reinterpret_cast<DLGTEMPLATE*>(words.data())->style = WS_POPUP | WS_CAPTION;
    // DLGTEMPLATE takes 18 bytes, so 9 words, and these three make 12. The insert may move the
    // buffer, so data() is asked for again below.
    words.insert(words.end(), {0, 0, 0});
    RecordingDialog dialog;
    HWND box = CreateDialogIndirectParamA(
        GetModuleHandleA(nullptr), reinterpret_cast<const DLGTEMPLATE*>(words.data()), nullptr,
        BoundDialogProc<RecordingDialog>, reinterpret_cast<LPARAM>(&dialog));
    ASSERT_NE(box, nullptr);
    ASSERT_FALSE(dialog.log.empty());
    EXPECT_EQ(dialog.log.front(), static_cast<UINT>(WM_INITDIALOG));
    DestroyWindow(box);
    // DestroyWindow has sent everything by the time it returns, so the log is complete here.
    EXPECT_EQ(dialog.log.back(), static_cast<UINT>(WM_NCDESTROY));
}

}  // namespace
}  // namespace zorvi::test::test_top_level_window
