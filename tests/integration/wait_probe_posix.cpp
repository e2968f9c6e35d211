/*
 * Carries out the probe's requests with Xlib and POSIX calls. ShowWindowFor holds one X connection
 * from start to end: it maps a window, waits for the server's MapNotify, has WriteShown record the
 * moment, serves events for the window's lifetime and hands the same connection to WriteState. The
 * other functions share no state with it; they spawn the copy, watch for the parent's end and load
 * the disk.
 */
#include <X11/Xatom.h>
#include <X11/Xlib.h>
#include <X11/Xutil.h>
#include <fcntl.h>
#include <spawn.h>
#include <unistd.h>

#include <chrono>
#include <cstdio>
#include <fstream>
#include <string>
#include <thread>
#include <vector>

#include "wait_probe.h"

extern char** environ;

namespace zorvi::wait_probe {

namespace {

// The window's state as the server holds it: ICCCM's WM_STATE (1 normal, 3 iconic) and the
// EWMH's _NET_WM_STATE atoms, one line each.
void WriteState(Display* display, Window window, const std::string& file) {
    std::ofstream record(file + ".part", std::ios::binary);
    Atom type = 0;
    int format = 0;
    unsigned long count = 0;
    unsigned long after = 0;
    unsigned char* data = nullptr;
    const Atom wmState = XInternAtom(display, "WM_STATE", False);
    // A window without the property also yields Success, with a count of 0, hence the further
    // tests. Xlib returns format 32 items as an array of long, even where a long has 64 bits.
    if (XGetWindowProperty(display, window, wmState, 0, 2, False, wmState, &type, &format, &count,
                           &after, &data) == Success &&
        data != nullptr && count > 0) {
        record << "WM_STATE " << *reinterpret_cast<const long*>(data) << "\n";
    }
    if (data != nullptr) XFree(data);
    // Cleared so that the XFree at the end cannot meet the buffer just freed, should the next call
    // leave the pointer alone.
    data = nullptr;
    if (XGetWindowProperty(display, window, XInternAtom(display, "_NET_WM_STATE", False), 0, 64,
                           False, XA_ATOM, &type, &format, &count, &after, &data) == Success &&
        data != nullptr) {
        const auto* atoms = reinterpret_cast<const Atom*>(data);
        for (unsigned long i = 0; i < count; ++i) {
            char* name = XGetAtomName(display, atoms[i]);
            if (name != nullptr) {
                record << name << "\n";
                XFree(name);
            }
        }
    }
    if (data != nullptr) XFree(data);
    // Closing flushes the text before the rename, so whoever finds the final name finds all of it.
    record.close();
    std::rename((file + ".part").c_str(), file.c_str());
}

}  // namespace

bool ShowWindowFor(const WindowRequest& request) {
    Display* display = XOpenDisplay(nullptr);
    if (display == nullptr) return false;
    const Window window = XCreateSimpleWindow(display, DefaultRootWindow(display), 50, 50, 320, 200,
                                              0, 0, WhitePixel(display, DefaultScreen(display)));
    XStoreName(display, window, "zorvi wait probe");
    if (request.withPid) {
        // An unsigned long because Xlib reads format 32 data as longs, whatever their size.
        const unsigned long pid = static_cast<unsigned long>(getpid());
        XChangeProperty(display, window, XInternAtom(display, "_NET_WM_PID", False), XA_CARDINAL,
                        32, PropModeReplace, reinterpret_cast<const unsigned char*>(&pid), 1);
    }
    // Must come before the mapping: a MapNotify sent before it was asked for is lost, and the loop
    // below would wait for it forever.
    XSelectInput(display, window, StructureNotifyMask);
    XMapWindow(display, window);
    // On the screen once the server says it is mapped (a window manager maps it in its frame).
    for (XEvent event;;) {
        XNextEvent(display, &event);
        if (event.type == MapNotify && event.xmap.window == window) break;
    }
    WriteShown(request.shownFile);
    // Served meanwhile, so that a window manager's requests are answered.
    const auto end = std::chrono::steady_clock::now() + std::chrono::milliseconds(request.lifeMs);
    while (std::chrono::steady_clock::now() < end) {
        // XNextEvent blocks on an empty queue, so it is called only while XPending counts
        // something; otherwise a quiet window would outlive its time.
        while (XPending(display) > 0) {
            XEvent event;
            XNextEvent(display, &event);
        }
        std::this_thread::sleep_for(std::chrono::milliseconds(20));
    }
    WriteState(display, window, request.shownFile + ".state");
    // Closing the connection destroys the window, so its state has to be read before.
    XCloseDisplay(display);
    return true;
}

bool StartCopy(const char* self, const std::string& arguments) {
    std::vector<std::string> words;
    std::string word;
    // The added blank ends the last word: "busy 5 7" gives "busy", "5" and "7". There is no
    // quoting, so a word cannot hold a blank.
    for (const char c : arguments + " ") {
        if (c != ' ') {
            word += c;
        } else if (!word.empty()) {
            words.push_back(word);
            word.clear();
        }
    }
    std::vector<char*> argv{const_cast<char*>(self)};
    // The pointers lead into the strings of words, which must stay unchanged until the spawn.
    for (std::string& w : words) argv.push_back(w.data());
    argv.push_back(nullptr);
    pid_t child = 0;
    return posix_spawn(&child, self, nullptr, nullptr, argv.data(), environ) == 0;
}

void SleepMs(int milliseconds) {
    std::this_thread::sleep_for(std::chrono::milliseconds(milliseconds));
}

long ProcessId() { return static_cast<long>(getpid()); }

void LeaveSessionAfterParentEnds(long parent, int stayMs) {
    // An orphan gets a new parent, so a changed getppid tells that the first process has ended.
    // Gives up after 3000 polls of 10 ms, 30 s.
    for (int waited = 0; getppid() == parent && waited < 30000; waited += 10) SleepMs(10);
    SleepMs(stayMs);
    // Refused to a process group leader; a copy spawned without attributes stays in the group of
    // its parent and so is none.
    setsid();
}

void WriteToDiskFor(const std::string& file, int milliseconds) {
    const int out = open(file.c_str(), O_WRONLY | O_CREAT | O_TRUNC | O_CLOEXEC, 0600);
    if (out < 0) return;
    const std::vector<char> block(1 << 20, 'z');
    const auto end = std::chrono::steady_clock::now() + std::chrono::milliseconds(milliseconds);
    while (std::chrono::steady_clock::now() < end) {
        if (write(out, block.data(), block.size()) < 0) break;
        // Without it the blocks could stay in the page cache and the disk would see little work.
        fdatasync(out);
        // Starts again at the beginning: the disk is kept busy, not filled.
        if (lseek(out, 0, SEEK_CUR) >= 64 << 20) lseek(out, 0, SEEK_SET);
    }
    close(out);
}

}  // namespace zorvi::wait_probe
