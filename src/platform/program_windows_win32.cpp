/*
 * Tells whether a started program has a visible top-level window by listing its running family and
 * walking the desktop's windows until one belongs to a member. Nothing is remembered between
 * calls, so a window that has closed again no longer counts. Window states need no work here, and
 * the methods for them give fixed answers.
 */
#include <windows.h>

#include <unordered_set>

#include "platform/process_family_win32.h"
#include "platform/program_windows.h"

namespace zorvi::platform {
namespace {

// Passed to the callback by address; family is borrowed and must outlive the EnumWindows call.
struct Search {
    const std::unordered_set<unsigned long>* family;
    bool found = false;
};

BOOL CALLBACK LookAtWindow(HWND window, LPARAM searchAddress) {
    auto& search = *reinterpret_cast<Search*>(searchAddress);
    DWORD owner = 0;
    GetWindowThreadProcessId(window, &owner);
    // Hidden windows do not count, as programs often create some that the user never sees.
    if (IsWindowVisible(window) && search.family->count(owner) != 0) {
        search.found = true;
        // FALSE ends the walk and makes EnumWindows return FALSE as well, so the answer is taken
        // from found.
        return FALSE;
    }
    return TRUE;
}

class DesktopWindows final : public ProgramWindows {
public:
    bool Shown(const StartResult& started) override {
        if (!started.hold) return false;
        const std::unordered_set<unsigned long> family =
            RunningFamilyOf(started.hold.get(), static_cast<unsigned long>(started.processId));
        if (family.empty()) return false;
        Search search{&family};
        EnumWindows(LookAtWindow, reinterpret_cast<LPARAM>(&search));
        return search.found;
    }

    // The show command of the start carried the state.
    void PutStateWhenShown(const StartResult&, WindowState, std::string,
                           std::chrono::steady_clock::time_point) override {}
    bool Seeing() override { return true; }
    bool StatesPending() override { return false; }
    std::vector<WindowStateOutcome> TakeStates() override { return {}; }
    WindowStateSupport StateSupport() override { return WindowStateSupport::Yes; }
};

}  // namespace

std::unique_ptr<ProgramWindows> OpenProgramWindows() { return std::make_unique<DesktopWindows>(); }

}  // namespace zorvi::platform
