#pragma once
// Status lines for a person who started the launcher from a shell on a machine without a display.

#include "platform/status_window.h"

namespace zorvi::platform {

// Each line overwrites the one before on standard error. Null when standard error is no terminal.
std::unique_ptr<StatusWindow> OpenTerminalStatus(const std::string& firstText);

// The same lines on the descriptor fd, whatever it is; for tests.
std::unique_ptr<StatusWindow> OpenTerminalStatusOn(int fd, const std::string& firstText);

}  // namespace zorvi::platform
