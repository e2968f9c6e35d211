// The launcher against a bare posix_spawn loop, side by side in one run: a list of 1,000 entries
// of a trivial program (pauses 0, no status window), timed from the launcher's start to its end,
// against spawn_loop starting the same program 1,000 times; the launcher again with --log; and the
// launcher's peak resident memory. With --compare, another build of the launcher runs beside it in
// each round, with the same lists, and the ratios of the two are printed: for a change measured
// against the build before it.
//   launcher_bench [--compare <other zorvi>] <zorvi> <spawn_loop> [program] [entries] [rounds]

#include <spawn.h>
#include <sys/resource.h>
#include <sys/wait.h>
#include <unistd.h>

#include <algorithm>
#include <chrono>
#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <string>
#include <vector>

// Runs each launcher variant and the spawn loop as child processes and compares the medians of
// their times. main writes the list files first, then in each round passes every command line
// through RunOnce, which returns the clock time, peak memory and processor time of that one child.
// The results gather in one vector per variant, and Median reduces them after the last round.
// Variants that need a display or a second launcher are run and reported only under the same
// condition, so their vectors are never reduced while empty. The children get this process's
// environment through environ.
extern char** environ;

namespace {

// What one run cost, as RunOnce fills it in: the initializer there is positional, so the order of
// these fields must not change.
struct Measured {
    double seconds = 0;
    long peakKilobytes = 0;
    // The processor time of the process and of the children it collected, user and system: less
    // moved by the machine's other work than the time on the clock.
    double cpuSeconds = 0;
};

// Joins the two parts of a timeval: 2 s and 500000 us give 2.5.
double Seconds(const timeval& time) {
    return static_cast<double>(time.tv_sec) + static_cast<double>(time.tv_usec) / 1e6;
}

// Starts args[0] with args as its argument list, waits for it and returns its cost. args[0] must
// be a path, since posix_spawn does not search PATH. A program that cannot be started ends the
// whole benchmark.
Measured RunOnce(std::vector<std::string> args) {
    std::vector<char*> argv;
    // The pointers lead into the strings of args, which is this function's own copy and stays
    // unchanged until the child has started.
    for (std::string& arg : args) argv.push_back(arg.data());
    // The argument list must end in a null pointer.
    argv.push_back(nullptr);
    const auto start = std::chrono::steady_clock::now();
    pid_t pid = 0;
    if (posix_spawn(&pid, argv[0], nullptr, nullptr, argv.data(), environ) != 0) {
        std::perror(argv[0]);
        std::exit(1);
    }
    int status = 0;
    rusage usage{};
    // wait4 gives the usage of this child alone. getrusage with RUSAGE_CHILDREN would add up all
    // children so far, and its peak would be that of the largest one.
    wait4(pid, &status, 0, &usage);
    const auto end = std::chrono::steady_clock::now();
    // Started programs that outlive their parent pass to init; give them time to go, so one round
    // does not run into the next.
    while (waitpid(-1, nullptr, WNOHANG) > 0) {
    }
    return {std::chrono::duration<double>(end - start).count(), usage.ru_maxrss,
            Seconds(usage.ru_utime) + Seconds(usage.ru_stime)};
}

// Sorts its own copy, so the caller's vector keeps the order of the rounds. Needs at least one
// value. Five values give the third smallest; four give the upper of the middle two.
double Median(std::vector<double> values) {
    std::sort(values.begin(), values.end());
    return values[values.size() / 2];
}

}  // namespace

int main(int argc, char** argv) {
    std::string other;
    if (argc > 2 && std::string(argv[1]) == "--compare") {
        other = argv[2];
        // Drops the option and its value from the front while keeping the program name for the
        // usage text. With "bench --compare old new loop", argc goes from 5 to 3, argv[1] becomes
        // new and argv[2] loop, so the code below reads the same positions either way.
        argv[2] = argv[0];
        argv += 2;
        argc -= 2;
    }
    if (argc < 3) {
        std::fprintf(stderr,
                     "usage: %s [--compare <other zorvi>] <zorvi> <spawn_loop> [program] [entries] "
                     "[rounds]\n",
                     argv[0]);
        return 2;
    }
    const std::string launcher = argv[1];
    const std::string loop = argv[2];
    const std::string program = argc > 3 ? argv[3] : "/bin/true";
    const int entries = argc > 4 ? std::atoi(argv[4]) : 1000;
    const int rounds = argc > 5 ? std::atoi(argv[5]) : 5;

    // Writes a list whose entries differ only in name and returns its path. For 3 entries the
    // order is "E0,E1,E2". The stream closes when the lambda returns, so the file is complete
    // before a launcher reads it.
    const auto writeList = [&](const std::string& name, const char* window) {
        // The process id in the name keeps two benchmarks running at once from overwriting each
        // other's lists.
        const std::filesystem::path path = std::filesystem::temp_directory_path() /
                                           ("zorvi-bench-" + std::to_string(getpid()) + name);
        std::ofstream out(path);
        out << "[config]\norder=";
        for (int i = 0; i < entries; ++i) out << (i > 0 ? "," : "") << "E" << i;
        out << "\nvisible=0\n";
        for (int i = 0; i < entries; ++i) {
            out << "[E" << i << "]\nprogram=" << program
                << "\ndir=\nparams=\npriority=norm\nwindow=" << window
                << "\npause_before=0\npause_after=0\ndisabled=0\nfreemem=0\n";
        }
        return path;
    };
    const std::filesystem::path list = writeList(".zrv", "norm");
    // Where windows can be seen: an X display, or a Wayland session (sway's, say).
    const char* wayland = std::getenv("WAYLAND_DISPLAY");
    const char* xDisplay = std::getenv("DISPLAY");
    const bool display = xDisplay != nullptr || wayland != nullptr;
    // Only labels the window rows. sway comes first because it is a Wayland session too and would
    // otherwise get the general name. The inner test keeps a null pointer out of the string.
    const std::string session =
        std::getenv("SWAYSOCK") != nullptr ? "sway"
        : wayland != nullptr               ? "Wayland"
                             : std::string("X display ") + (xDisplay != nullptr ? xDisplay : "");
    const std::filesystem::path maxList = writeList("-max.zrv", "max");
    const std::filesystem::path minList = writeList("-min.zrv", "min");

    const std::string log = list.string() + ".log";
    const std::string record = list.string() + ".jsonl";
    std::vector<double> launcherTimes, loopTimes, loggedTimes, recordedTimes, maxTimes, minTimes;
    std::vector<double> otherTimes, otherLoggedTimes, otherMaxTimes;
    std::vector<double> launcherCpu, loggedCpu, otherCpu, otherLoggedCpu;
    long peak = 0;
    long loggedPeak = 0;
    long recordedPeak = 0;
    long maxPeak = 0;
    // Every variant runs once per round, one after the other, so a slow spell of the machine
    // touches all of them and not the whole series of one.
    for (int round = 0; round < rounds; ++round) {
        const Measured launched = RunOnce({launcher, list.string()});
        // The loop gets the same count and program as the list, so the ratio shows what the
        // launcher adds to the bare starts.
        const Measured looped = RunOnce({loop, std::to_string(entries), program});
        const Measured logged = RunOnce({launcher, "--log", log, list.string()});
        const Measured recorded = RunOnce({launcher, "--record", record, list.string()});
        launcherTimes.push_back(launched.seconds);
        recordedTimes.push_back(recorded.seconds);
        recordedPeak = std::max(recordedPeak, recorded.peakKilobytes);
        loopTimes.push_back(looped.seconds);
        loggedTimes.push_back(logged.seconds);
        // Memory is kept as the highest peak of any round, not as a median, because the target is
        // an upper limit.
        peak = std::max(peak, launched.peakKilobytes);
        loggedPeak = std::max(loggedPeak, logged.peakKilobytes);
        std::printf(
            "round %d: launcher %.3f s, spawn loop %.3f s, with --log %.3f s, with --record "
            "%.3f s",
            round + 1, launched.seconds, looped.seconds, logged.seconds, recorded.seconds);
        // The other launcher gets the very same list files within the same round, which makes the
        // medians comparable at the end.
        if (!other.empty()) {
            const Measured otherLaunched = RunOnce({other, list.string()});
            const Measured otherLogged = RunOnce({other, "--log", log, list.string()});
            otherTimes.push_back(otherLaunched.seconds);
            otherLoggedTimes.push_back(otherLogged.seconds);
            // Processor times are gathered only here, as only the comparison of two launchers
            // prints them.
            launcherCpu.push_back(launched.cpuSeconds);
            loggedCpu.push_back(logged.cpuSeconds);
            otherCpu.push_back(otherLaunched.cpuSeconds);
            otherLoggedCpu.push_back(otherLogged.cpuSeconds);
            std::printf(", other %.3f s, other with --log %.3f s", otherLaunched.seconds,
                        otherLogged.seconds);
        }
        // The lists with window states are run only where a window can appear.
        if (display) {
            const Measured maximized = RunOnce({launcher, maxList.string()});
            maxTimes.push_back(maximized.seconds);
            maxPeak = std::max(maxPeak, maximized.peakKilobytes);
            const Measured minimized = RunOnce({launcher, minList.string()});
            minTimes.push_back(minimized.seconds);
            std::printf(", window=max %.3f s, window=min %.3f s", maximized.seconds,
                        minimized.seconds);
            if (!other.empty()) {
                const Measured otherMaximized = RunOnce({other, maxList.string()});
                otherMaxTimes.push_back(otherMaximized.seconds);
                std::printf(", other window=max %.3f s", otherMaximized.seconds);
            }
        }
        std::printf("\n");
    }
    std::filesystem::remove(list);
    std::filesystem::remove(maxList);
    std::filesystem::remove(minList);
    std::filesystem::remove(log);
    std::filesystem::remove(record);

    const double launcherMedian = Median(launcherTimes);
    const double loopMedian = Median(loopTimes);
    std::printf("%d entries of %s, median of %d rounds\n", entries, program.c_str(), rounds);
    std::printf("launcher:   %.3f s\n", launcherMedian);
    std::printf("spawn loop: %.3f s\n", loopMedian);
    // A launcher at 1.05 s against a loop at 1.00 s prints 1.05x and meets the target.
    std::printf("ratio:      %.2fx (target <= 1.10x)\n", launcherMedian / loopMedian);
    std::printf("with --log: %.3f s, %.2fx the loop\n", Median(loggedTimes),
                Median(loggedTimes) / loopMedian);
    // Divided by the plain launcher and not by the loop, so the figure shows the cost of recording
    // alone. The lowest and highest plain times printed next give the spread to judge it by.
    std::printf(
        "with --record: %.3f s, %.2fx the launcher without it (target: within the "
        "rounds' spread)\n",
        Median(recordedTimes), Median(recordedTimes) / launcherMedian);
    std::printf("launcher without --record, round by round: %.3f s to %.3f s\n",
                *std::min_element(launcherTimes.begin(), launcherTimes.end()),
                *std::max_element(launcherTimes.begin(), launcherTimes.end()));
    // The peaks are in kilobytes, as Linux reports them, so dividing by 1024 gives megabytes: 6144
    // prints as 6.0.
    std::printf(
        "launcher peak RSS: %.1f MB, with --log %.1f MB, with --record %.1f MB (target < "
        "8 MB)\n",
        static_cast<double>(peak) / 1024.0, static_cast<double>(loggedPeak) / 1024.0,
        static_cast<double>(recordedPeak) / 1024.0);
    if (display) {
        std::printf(
            "window=max on every entry (%s): %.3f s, %.2fx the loop, %.2fx the "
            "launcher without states; peak RSS %.1f MB\n",
            session.c_str(), Median(maxTimes), Median(maxTimes) / loopMedian,
            Median(maxTimes) / launcherMedian, static_cast<double>(maxPeak) / 1024.0);
        std::printf("window=min on every entry (%s): %.3f s, %.2fx the loop\n", session.c_str(),
                    Median(minTimes), Median(minTimes) / loopMedian);
    } else {
        std::printf("window rows skipped: neither DISPLAY nor WAYLAND_DISPLAY\n");
    }
    if (!other.empty()) {
        std::printf("against %s (median of the same rounds; below 1 is faster):\n", other.c_str());
        // Takes the median of each side by itself and divides this launcher's by the other's: 0.9
        // s against 1.0 s prints 0.900x. The same lambda serves clock times and processor times,
        // as both are in seconds.
        const auto compare = [](const char* row, const std::vector<double>& mine,
                                const std::vector<double>& theirs) {
            std::printf("  %-11s %.3f s against %.3f s: %.3fx\n", row, Median(mine), Median(theirs),
                        Median(mine) / Median(theirs));
        };
        compare("plain:", launcherTimes, otherTimes);
        compare("with --log:", loggedTimes, otherLoggedTimes);
        // otherMaxTimes is filled only when there is a display, and Median needs a value, so the
        // row has the same condition.
        if (display) compare("window=max:", maxTimes, otherMaxTimes);
        std::printf(
            "  processor time, user and system, of the launchers and the programs they "
            "collected:\n");
        compare("plain:", launcherCpu, otherCpu);
        compare("with --log:", loggedCpu, otherLoggedCpu);
    }
    return 0;
}
