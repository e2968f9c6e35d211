// The Windows launcher against a bare CreateProcessA loop, side by side in one run (under Wine on
// the machines this is developed on): a list of entries of a trivial program (pauses 0, no status
// window), timed from Zorvi.exe's start to its end, against create_loop starting the same program
// as often; then the launcher again with --log, and a list of disabled entries alone, which
// measures reading the list.
//   launcher_bench_win32 <Zorvi.exe> <create_loop.exe> <program.exe> [entries] [rounds]

#include <windows.h>

#include <algorithm>
#include <chrono>
#include <cstdio>
#include <cstdlib>
#include <fstream>
#include <string>
#include <vector>

namespace {

// Starts each program with CreateProcessA, waits for it to end and compares the medians of the
// times. main has WriteList create two lists that differ only in the disabled flag, and then runs
// five command lines in every round: the plain list, the bare loop, the list with --log, the list
// with --record, and the disabled list. RunOnce returns seconds, which gather in one vector per
// variant until Median reduces them after the last round. The lists must exist before the first
// round and are deleted after the last one.
double RunOnce(const std::string& program, const std::string& arguments) {
    std::string line = "\"" + program + "\" " + arguments;
    std::vector<char> text(line.begin(), line.end());
    text.push_back('\0');
    STARTUPINFOA startup{};
    startup.cb = sizeof startup;
    PROCESS_INFORMATION process{};
    const auto start = std::chrono::steady_clock::now();
    if (!CreateProcessA(program.c_str(), text.data(), nullptr, nullptr, FALSE, 0, nullptr, nullptr,
                        &startup, &process)) {
        std::fprintf(stderr, "cannot start %s: error %lu\n", program.c_str(), GetLastError());
        std::exit(1);
    }
    WaitForSingleObject(process.hProcess, INFINITE);
    const auto end = std::chrono::steady_clock::now();
    CloseHandle(process.hThread);
    CloseHandle(process.hProcess);
    return std::chrono::duration<double>(end - start).count();
}

// Works on a copy and needs at least one value. With 5 rounds it returns the third smallest time,
// so one slow round does not move the result; with an even count it returns the upper of the
// middle two.
double Median(std::vector<double> values) {
    std::sort(values.begin(), values.end());
    return values[values.size() / 2];
}

// Writes a list of equal entries named E0, E1 and so on into the temporary folder and returns its
// path. The stream closes on return, so the launcher finds a complete file. An existing file of
// that name is replaced.
std::string WriteList(const std::string& name, const std::string& program, int entries,
                      bool disabled) {
    char folder[MAX_PATH] = {};
    GetTempPathA(MAX_PATH, folder);
    // GetTempPathA returns the folder with a backslash at its end, so the name follows directly.
    const std::string path = std::string(folder) + name;
    // The text carries its own \r\n; in text mode Windows would turn each \n into another \r\n and
    // leave a doubled \r.
    std::ofstream out(path, std::ios::binary);
    out << "[config]\r\norder=";
    for (int i = 0; i < entries; ++i) out << (i > 0 ? "," : "") << "E" << i;
    out << "\r\nvisible=0\r\n";
    for (int i = 0; i < entries; ++i) {
        out << "[E" << i << "]\r\nprogram=" << program
            << "\r\ndir=\r\nparams=\r\npriority=norm\r\nwindow=norm\r\npause_before=0\r\n"
               "pause_after=0\r\ndisabled="
            << (disabled ? 1 : 0) << "\r\nfreemem=0\r\n";
    }
    return path;
}

}  // namespace

int main(int argc, char** argv) {
    if (argc < 4) {
        std::fprintf(stderr,
                     "usage: %s <Zorvi.exe> <create_loop.exe> <program.exe> [entries] [rounds]\n",
                     argv[0]);
        return 2;
    }
    const std::string launcher = argv[1];
    const std::string loop = argv[2];
    const std::string program = argv[3];
    // The default is 100 entries here; the loop below gets the same number, so the ratio holds for
    // any count.
    const int entries = argc > 4 ? std::atoi(argv[4]) : 100;
    const int rounds = argc > 5 ? std::atoi(argv[5]) : 5;

    const std::string list = WriteList("zorvi-bench.zrv", program, entries, false);
    // With each entry disabled, what remains is mostly starting the launcher and reading the list.
    const std::string disabled = WriteList("zorvi-bench-disabled.zrv", program, entries, true);
    const std::string log = list + ".log";
    const std::string record = list + ".jsonl";

    std::vector<double> launcherTimes, loopTimes, loggedTimes, recordedTimes, readTimes;
    // All variants take their turn within a round, so other work on the machine is spread over
    // them.
    for (int round = 0; round < rounds; ++round) {
        launcherTimes.push_back(RunOnce(launcher, list));
        loopTimes.push_back(RunOnce(loop, std::to_string(entries) + " " + program));
        // RunOnce adds its arguments to the command line as they are, so the quotes around the log
        // path must be written here to keep a path with spaces in one piece.
        loggedTimes.push_back(RunOnce(launcher, "--log \"" + log + "\" " + list));
        recordedTimes.push_back(RunOnce(launcher, "--record \"" + record + "\" " + list));
        readTimes.push_back(RunOnce(launcher, disabled));
        std::printf(
            "round %d: launcher %.3f s, CreateProcessA loop %.3f s, with --log %.3f s, "
            "with --record %.3f s, disabled list %.3f s\n",
            round + 1, launcherTimes.back(), loopTimes.back(), loggedTimes.back(),
            recordedTimes.back(), readTimes.back());
    }
    // The files go only after the last round, since every round reads the same two lists.
    DeleteFileA(list.c_str());
    DeleteFileA(disabled.c_str());
    DeleteFileA(log.c_str());
    DeleteFileA(record.c_str());

    const double launcherMedian = Median(launcherTimes);
    const double loopMedian = Median(loopTimes);
    std::printf("%d entries of %s, median of %d rounds\n", entries, program.c_str(), rounds);
    std::printf("launcher:             %.3f s\n", launcherMedian);
    std::printf("CreateProcessA loop:  %.3f s\n", loopMedian);
    // Both sides start the same program equally often, so 1.2 s against 1.0 s prints 1.20x, the
    // launcher's own work being the 0.2 s on top.
    std::printf("ratio:                %.2fx (target <= 1.10x)\n", launcherMedian / loopMedian);
    std::printf("with --log:           %.3f s, %.2fx the loop\n", Median(loggedTimes),
                Median(loggedTimes) / loopMedian);
    // Measured against the plain launcher, unlike the --log line above, which is measured against
    // the loop.
    std::printf("with --record:        %.3f s, %.2fx the launcher without it\n",
                Median(recordedTimes), Median(recordedTimes) / launcherMedian);
    std::printf("%d disabled entries: %.3f s (reading the list and starting the launcher)\n",
                entries, Median(readTimes));
    return 0;
}
