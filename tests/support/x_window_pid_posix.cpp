/*
 * Reads a window's _NET_WM_PID property through Xlib and returns it as a number.
 */
#include "support/x_window_pid_posix.h"

#include <X11/Xatom.h>

namespace zorvi::test {

long WindowPid(Display* display, Window window) {
    Atom type = 0;
    int format = 0;
    unsigned long items = 0, left = 0;
    unsigned char* data = nullptr;
    const Atom pidAtom = XInternAtom(display, "_NET_WM_PID", False);
    // Asks for one 32-bit unit from offset 0; a property of another type than CARDINAL yields no
    // items, hence 0.
    if (XGetWindowProperty(display, window, pidAtom, 0, 1, False, XA_CARDINAL, &type, &format,
                           &items, &left, &data) != Success ||
        data == nullptr) {
        return 0;
    }
    // Format-32 properties come back as longs, whatever the width of long.
    const long pid = items == 1 ? *reinterpret_cast<long*>(data) : 0;
    XFree(data);
    return pid;
}

}  // namespace zorvi::test
