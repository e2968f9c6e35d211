#pragma once
// The scripts the launcher gives KWin (KDE Plasma 5.27 and 6) through its scripting interface:
// KWin runs them inside itself, where every window is known with its process. One script follows
// the windows and tells the launcher of each over D-Bus; one per state puts that state on one
// window. Plain C++ that makes JavaScript text.

#include <string>

#include "platform/process.h"

namespace zorvi::platform::kwin {

// The launcher's object that the scripts call, on its own connection to the session bus.
constexpr const char* kReportPath = "/org/zorvi/Windows";
constexpr const char* kReportInterface = "org.zorvi.Windows";

// Calls Window(s id, i pid) for each window there and each that comes, Closed(s id) for each that
// goes, and Listed() once the windows there have been told.
std::string WatchScript(const std::string& busName);

// Puts the state on the window of that id, if it is still there. Maximized in both directions;
// minimized; hidden is minimized and kept off the task bar and the pager.
std::string StateScript(const std::string& windowId, WindowState state);

// A text as a JavaScript string literal, whatever it holds.
std::string JsString(const std::string& text);

}  // namespace zorvi::platform::kwin
