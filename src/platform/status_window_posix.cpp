#include "platform/status_window.h"

#include "platform/status_terminal_posix.h"
#include "platform/status_window_helper_posix.h"

namespace zorvi::platform {

std::unique_ptr<StatusWindow> OpenStatusWindow(const std::string& firstText) {
    if (auto window = OpenX11StatusWindow(firstText)) return window;
    return OpenTerminalStatus(firstText);
}

}  // namespace zorvi::platform
