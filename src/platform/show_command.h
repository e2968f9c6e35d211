#pragma once
// The show command that a Windows start passes on for a window state (STARTUPINFO's
// wShowWindow). Plain numbers, so that the table can be read and tested on any system.

#include <cstdint>

#include "platform/process.h"

namespace zorvi::platform {

// Minimized without taking the focus (SW_MINIMIZE, not SW_SHOWMINIMIZED): a program started from
// a list must not pull the keyboard away from the one the user works in. A normal window is
// restored, not shown as the program last left it.
constexpr std::uint16_t ShowCommandFor(WindowState window) {
    switch (window) {
        case WindowState::Maximized: return 3;  // SW_SHOWMAXIMIZED
        case WindowState::Minimized: return 6;  // SW_MINIMIZE
        case WindowState::Hidden: return 0;     // SW_HIDE
        case WindowState::Normal: break;
    }
    return 9;  // SW_RESTORE
}

}  // namespace zorvi::platform
