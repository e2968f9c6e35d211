#pragma once
// Looks at the launcher's status window from outside, as the desktop sees it.

#include <optional>
#include <string>

namespace zorvi::platform::testing {

struct WindowFacts {
    int x = 0;
    int y = 0;
    int width = 0;
    int height = 0;
    bool onTop = false;      // above the other windows, or kept there by the system
    bool takesInput = true;  // would get the keyboard or be managed by a window manager
};

// The status window that shows firstText (its title where the system keeps one), if it is there.
std::optional<WindowFacts> FindStatusWindow(const std::string& firstText);

}  // namespace zorvi::platform::testing
