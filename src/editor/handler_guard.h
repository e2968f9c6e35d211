#pragma once
// An exception that escapes one of the editor's handlers is shown, and the editor goes on. The
// front ends run every handler of the user's through here instead of catching for themselves, so
// both show the same text and tests see what the user would.

#include <functional>

#include "editor/host_services.h"

namespace zorvi::editor {

class TFormZorviEdit;

// The text shown for an exception that carries none.
inline constexpr const char* kUnknownError = "Unknown error";

// Runs handler; when it throws, the host shows the exception's text and the result is false.
bool Guarded(HostServices& host, const std::function<void()>& handler);

// Asks the form whether its window may close and, when it may, closes the form. An exception on
// the way keeps the window open: a list the user may not have saved yet stays on screen.
bool MayCloseWindow(HostServices& host, TFormZorviEdit& form);

}  // namespace zorvi::editor
