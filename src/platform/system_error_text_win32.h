#pragma once
// The system's own text for a Win32 error code, for messages that name a failed call.

#include <windows.h>

#include <string>

namespace zorvi::platform {

// FormatMessageA's text without the line end and blanks it closes with; "error <code>" when the
// system has no text for the code.
std::string SystemErrorText(DWORD code);

}  // namespace zorvi::platform
