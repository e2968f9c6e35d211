/*
 * Waits through the system's Sleep, which takes an unsigned time.
 */
#include "platform/sleep.h"

#include <windows.h>

namespace zorvi::platform {

void SleepMilliseconds(int milliseconds) {
    // Cast to DWORD, -1 would be INFINITE, a sleep without end.
    Sleep(milliseconds > 0 ? static_cast<DWORD>(milliseconds) : 0);
}

}  // namespace zorvi::platform
