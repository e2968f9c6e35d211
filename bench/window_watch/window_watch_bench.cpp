// The cost of the watch that puts window states (Linux, X11), side by side in one run:
//  1. the processor time of the launcher's final wait for a state whose window does not come,
//     against the same wait with no state pending (a bare loop of 10 ms pauses, as the launcher's);
//  2. how late a state lands after its window is mapped, with no other windows and with many
//     other windows on the display (those of this benchmark's own client).
// Needs an X display with a window manager that follows the EWMH, e.g.
//   xvfb-run -a -s "-screen 0 1024x768x24" sh -c 'openbox & sleep 2; window_watch_bench'
//   window_watch_bench [wait seconds] [other windows] [rounds]

// Before X11's headers, whose macros (None, Window) would break the declarations.
#include "platform/program_windows.h"
// clang-format off
#include <X11/Xatom.h>
#include <X11/Xlib.h>
#include <X11/Xutil.h>
// clang-format on
#include <signal.h>
#include <sys/wait.h>
#include <time.h>
#include <unistd.h>

#include <algorithm>
#include <chrono>
#include <cstdio>
#include <cstdlib>
#include <string>
#include <thread>
#include <vector>

namespace {

using Clock = std::chrono::steady_clock;
using zorvi::platform::ProgramWindows;
using zorvi::platform::StartResult;
using zorvi::platform::WindowState;

double ProcessCpuSeconds() {
    timespec now{};
    clock_gettime(CLOCK_PROCESS_CPUTIME_ID, &now);
    return static_cast<double>(now.tv_sec) + static_cast<double>(now.tv_nsec) / 1e9;
}

double SecondsSince(Clock::time_point then) {
    return std::chrono::duration<double>(Clock::now() - then).count();
}

// As the launcher waits after its last entry: a look every 10 ms until no state is pending.
void FinalWait(ProgramWindows& windows, Clock::time_point end) {
    while (Clock::now() < end && windows.StatesPending()) {
        std::this_thread::sleep_for(std::chrono::milliseconds(10));
    }
}

// A started program, in a session of its own as the launcher starts it. It waits for a byte on
// its pipe, then shows a window and writes the time it was mapped (steady clock, in ns).
class WindowProgram {
public:
    WindowProgram() {
        if (pipe(go_) != 0 || pipe(mapped_) != 0) std::exit(1);  // inherited by the program
        pid_ = fork();
        if (pid_ == 0) {
            // A program of its own, as the launcher starts them: nothing of this process's X
            // libraries and threads comes along.
            setsid();
            const std::string go = std::to_string(go_[0]);
            const std::string mapped = std::to_string(mapped_[1]);
            execl("/proc/self/exe", "window_watch_bench", "show", go.c_str(), mapped.c_str(),
                  static_cast<char*>(nullptr));
            _exit(1);
        }
        close(go_[0]);
        close(mapped_[1]);
    }
    ~WindowProgram() {
        kill(pid_, SIGKILL);
        waitpid(pid_, nullptr, 0);
        close(go_[1]);
        close(mapped_[0]);
    }
    WindowProgram(const WindowProgram&) = delete;
    WindowProgram& operator=(const WindowProgram&) = delete;

    StartResult Started() const {
        StartResult started;
        started.processId = pid_;
        return started;
    }
    void Show() {
        const char go = 'g';
        if (write(go_[1], &go, 1) != 1) std::exit(1);
    }
    Clock::time_point MappedAt() {
        long long ns = 0;
        if (read(mapped_[0], &ns, sizeof ns) != static_cast<ssize_t>(sizeof ns)) std::exit(1);
        return Clock::time_point(std::chrono::nanoseconds(ns));
    }

    // The started program's side: waits for the byte on go, then shows its window and writes the
    // time it was mapped on mapped.
    [[noreturn]] static void Serve(int go, int mapped) {
        char byte = 0;
        if (read(go, &byte, 1) != 1) _exit(0);
        Display* display = XOpenDisplay(nullptr);
        if (display == nullptr) _exit(1);
        const Window window =
            XCreateSimpleWindow(display, DefaultRootWindow(display), 10, 10, 200, 100, 0, 0, 0);
        const unsigned long pid = static_cast<unsigned long>(getpid());
        XChangeProperty(display, window, XInternAtom(display, "_NET_WM_PID", False), XA_CARDINAL,
                        32, PropModeReplace, reinterpret_cast<const unsigned char*>(&pid), 1);
        XSelectInput(display, window, StructureNotifyMask);
        XMapWindow(display, window);
        for (XEvent event;;) {
            XNextEvent(display, &event);
            if (event.type == MapNotify) break;
        }
        const long long ns =
            std::chrono::duration_cast<std::chrono::nanoseconds>(Clock::now().time_since_epoch())
                .count();
        if (write(mapped, &ns, sizeof ns) != static_cast<ssize_t>(sizeof ns)) _exit(1);
        for (XEvent event;;) XNextEvent(display, &event);
    }

private:
    pid_t pid_ = 0;
    int go_[2] = {-1, -1};
    int mapped_[2] = {-1, -1};
};

// A program that never shows a window.
pid_t StartSleeper() {
    const pid_t pid = fork();
    if (pid == 0) {
        setsid();
        execl("/bin/sleep", "sleep", "3600", static_cast<char*>(nullptr));
        _exit(1);
    }
    return pid;
}

struct Landing {
    double lateSeconds = -1;  // from the map to the end of the wait; -1 when it was not put
    double cpuSeconds = 0;    // of this process meanwhile
};

Landing LandState(ProgramWindows& windows) {
    WindowProgram program;
    windows.PutStateWhenShown(program.Started(), WindowState::Maximized, "bench",
                              Clock::now() + std::chrono::seconds(60));
    const double cpuBefore = ProcessCpuSeconds();
    program.Show();
    const Clock::time_point mapped = program.MappedAt();
    FinalWait(windows, Clock::now() + std::chrono::seconds(60));
    Landing landing;
    landing.cpuSeconds = ProcessCpuSeconds() - cpuBefore;
    const std::vector<zorvi::platform::WindowStateOutcome> outcomes = windows.TakeStates();
    if (!outcomes.empty() && outcomes[0].applied) landing.lateSeconds = SecondsSince(mapped);
    return landing;
}

// Other windows of a client of their own, mapped and managed before the measure begins.
class OtherWindows {
public:
    explicit OtherWindows(int count) : display_(XOpenDisplay(nullptr)) {
        if (display_ == nullptr) std::exit(1);
        const unsigned long pid = static_cast<unsigned long>(getpid());
        const Atom pidAtom = XInternAtom(display_, "_NET_WM_PID", False);
        for (int i = 0; i < count; ++i) {
            const Window window = XCreateSimpleWindow(display_, DefaultRootWindow(display_),
                                                      i % 800, i % 600, 50, 50, 0, 0, 0);
            XChangeProperty(display_, window, pidAtom, XA_CARDINAL, 32, PropModeReplace,
                            reinterpret_cast<const unsigned char*>(&pid), 1);
            // Placed by the program: the window manager need not look for room for each.
            XSizeHints hints{};
            hints.flags = USPosition | USSize;
            XSetWMNormalHints(display_, window, &hints);
            XMapWindow(display_, window);
        }
        XSync(display_, False);
        AwaitManaged(count);
    }
    ~OtherWindows() { XCloseDisplay(display_); }
    OtherWindows(const OtherWindows&) = delete;
    OtherWindows& operator=(const OtherWindows&) = delete;

private:
    // Until the window manager lists them all (it frames them one after another).
    void AwaitManaged(int count) {
        const Atom list = XInternAtom(display_, "_NET_CLIENT_LIST", False);
        const auto end = Clock::now() + std::chrono::seconds(300);
        while (Clock::now() < end) {
            Atom type = 0;
            int format = 0;
            unsigned long items = 0;
            unsigned long after = 0;
            unsigned char* data = nullptr;
            XGetWindowProperty(display_, DefaultRootWindow(display_), list, 0, 1 << 20, False,
                               XA_WINDOW, &type, &format, &items, &after, &data);
            if (data != nullptr) XFree(data);
            if (static_cast<int>(items) >= count) return;
            std::this_thread::sleep_for(std::chrono::milliseconds(200));
        }
        std::fprintf(stderr, "the window manager did not list the other windows in time\n");
    }

    Display* display_;
};

double Median(std::vector<double> values) {
    std::sort(values.begin(), values.end());
    return values[values.size() / 2];
}

}  // namespace

int main(int argc, char** argv) {
    if (argc == 4 && std::string(argv[1]) == "show") {
        WindowProgram::Serve(std::atoi(argv[2]), std::atoi(argv[3]));
    }
    const int waitSeconds = argc > 1 ? std::atoi(argv[1]) : 10;
    const int otherCount = argc > 2 ? std::atoi(argv[2]) : 2000;
    const int rounds = argc > 3 ? std::atoi(argv[3]) : 3;

    // 1. The final wait: a state pending all along, against a bare loop of the same pauses.
    double bareCpu = 0;
    double watchCpu = 0;
    {
        std::unique_ptr<ProgramWindows> windows = zorvi::platform::OpenProgramWindows();
        if (!windows) {
            std::fprintf(stderr, "no X display\n");
            return 1;
        }
        if (windows->StateSupport() != zorvi::platform::WindowStateSupport::Yes) {
            std::fprintf(stderr, "no window manager that follows the EWMH on the display\n");
            return 1;
        }
        double cpu = ProcessCpuSeconds();
        const Clock::time_point bareEnd = Clock::now() + std::chrono::seconds(waitSeconds);
        while (Clock::now() < bareEnd) {
            windows->StatesPending();
            std::this_thread::sleep_for(std::chrono::milliseconds(10));
        }
        bareCpu = ProcessCpuSeconds() - cpu;

        const pid_t sleeper = StartSleeper();
        StartResult started;
        started.processId = sleeper;
        const Clock::time_point end = Clock::now() + std::chrono::seconds(waitSeconds);
        windows->PutStateWhenShown(started, WindowState::Minimized, "final", end);
        cpu = ProcessCpuSeconds();
        FinalWait(*windows, end + std::chrono::seconds(5));
        watchCpu = ProcessCpuSeconds() - cpu;
        windows->TakeStates();
        kill(sleeper, SIGKILL);
        waitpid(sleeper, nullptr, 0);
    }
    std::printf(
        "final wait of %d s: bare pauses %.3f s CPU, pending state %.3f s CPU (%.1f%% of "
        "a core), ratio %.1f\n",
        waitSeconds, bareCpu, watchCpu, 100.0 * watchCpu / waitSeconds,
        watchCpu / std::max(bareCpu, 1e-3));

    // 2. A state's latency, without and with other windows.
    std::vector<double> lateAlone;
    std::vector<double> lateAmong;
    std::vector<double> cpuAlone;
    std::vector<double> cpuAmong;
    {
        std::unique_ptr<ProgramWindows> windows = zorvi::platform::OpenProgramWindows();
        for (int i = 0; i < rounds; ++i) {
            const Landing landing = LandState(*windows);
            lateAlone.push_back(landing.lateSeconds);
            cpuAlone.push_back(landing.cpuSeconds);
        }
    }
    {
        OtherWindows others(otherCount);
        std::unique_ptr<ProgramWindows> windows = zorvi::platform::OpenProgramWindows();
        for (int i = 0; i < rounds; ++i) {
            const Landing landing = LandState(*windows);
            lateAmong.push_back(landing.lateSeconds);
            cpuAmong.push_back(landing.cpuSeconds);
        }
    }
    const double alone = Median(lateAlone);
    const double among = Median(lateAmong);
    std::printf(
        "state landed after the map (median of %d): alone %.3f s (%.3f s CPU), among %d "
        "other windows %.3f s (%.3f s CPU), ratio %.1f\n",
        rounds, alone, Median(cpuAlone), otherCount, among, Median(cpuAmong),
        among / std::max(alone, 1e-3));
    return 0;
}
