// A program for the launcher's wait tests.
//   exit DELAY CODE                   sleeps DELAY ms, then ends with exit code CODE
//   window DELAY LIFE [child] [nopid] [leave]
//                                     after DELAY ms shows a top-level window for LIFE ms; child:
//                                     from a copy of itself, the first one ending at once; nopid:
//                                     without _NET_WM_PID (X11); leave: the copy leaves the
//                                     session (POSIX) a second after the first one has ended
//   none LIFE                         shows nothing and ends after LIFE ms
//   busy BURN LIFE [child]            keeps a CPU busy for BURN ms, then rests LIFE ms and ends;
//                                     child: a copy of itself does it, the first one ending at once
//   write BURN LIFE                   writes to a file of its own in ZORVI_PROBE_OUT and flushes
//                                     it to the disk, again and again for BURN ms, then rests LIFE
//                                     ms
// A shown window is told by a file "<time>-<pid>.shown" holding the time, in the folder that
// ZORVI_PROBE_OUT names; with a word "tag=NAME" among the arguments, "NAME.shown".

#include <chrono>
#include <cstdlib>
#include <cstring>
#include <filesystem>
#include <fstream>
#include <string>

#include "wait_probe.h"

namespace {

long long NowMs() {
    return std::chrono::duration_cast<std::chrono::milliseconds>(
               std::chrono::system_clock::now().time_since_epoch())
        .count();
}

// The value of the word "name=value" among the arguments; empty when there is none.
std::string Value(int argc, char** argv, const char* name) {
    const std::size_t length = std::strlen(name);
    for (int i = 1; i < argc; ++i) {
        if (std::strncmp(argv[i], name, length) == 0) return argv[i] + length;
    }
    return {};
}

std::string Tag(int argc, char** argv) { return Value(argc, argv, "tag="); }

bool Has(int argc, char** argv, const char* word) {
    for (int i = 1; i < argc; ++i) {
        if (std::strcmp(argv[i], word) == 0) return true;
    }
    return false;
}

}  // namespace

int main(int argc, char** argv) {
    using namespace zorvi::wait_probe;
    if (argc < 3) return 100;
    const std::string mode = argv[1];
    const int first = std::atoi(argv[2]);
    const int second = argc > 3 ? std::atoi(argv[3]) : 0;
    if (mode == "exit") {
        SleepMs(first);
        return second;
    }
    if (mode == "none") {
        SleepMs(first);
        return 0;
    }
    if (mode == "busy") {
        if (Has(argc, argv, "child")) {
            return StartCopy(argv[0], std::string("busy ") + argv[2] + " " + argv[3]) ? 0 : 101;
        }
        const auto end = std::chrono::steady_clock::now() + std::chrono::milliseconds(first);
        volatile unsigned long long spins = 0;
        while (std::chrono::steady_clock::now() < end) spins = spins + 1;
        SleepMs(second);
        return 0;
    }
    if (mode == "write") {
        const char* out = std::getenv("ZORVI_PROBE_OUT");
        if (out == nullptr) return 102;
        const std::string file =
            (std::filesystem::path(out) / ("write-" + std::to_string(ProcessId()))).string();
        WriteToDiskFor(file, first);
        std::filesystem::remove(file);
        SleepMs(second);
        return 0;
    }
    if (mode != "window") return 100;
    if (Has(argc, argv, "child")) {
        std::string arguments = std::string("window ") + argv[2] + " " + argv[3];
        if (Has(argc, argv, "nopid")) arguments += " nopid";
        if (Has(argc, argv, "leave")) arguments += " leave=" + std::to_string(ProcessId());
        if (const std::string tag = Tag(argc, argv); !tag.empty()) arguments += " tag=" + tag;
        return StartCopy(argv[0], arguments) ? 0 : 101;
    }
    if (const std::string parent = Value(argc, argv, "leave="); !parent.empty()) {
        LeaveSessionAfterParentEnds(std::atol(parent.c_str()), 1000);
    }
    SleepMs(first);
    const char* out = std::getenv("ZORVI_PROBE_OUT");
    if (out == nullptr) return 102;
    WindowRequest request;
    request.lifeMs = second;
    request.withPid = !Has(argc, argv, "nopid");
    std::string name = Tag(argc, argv);
    if (name.empty()) name = std::to_string(NowMs()) + "-" + std::to_string(ProcessId());
    request.shownFile = (std::filesystem::path(out) / (name + ".shown")).string();
    return ShowWindowFor(request) ? 0 : 103;
}

// Written by the system's part once the window is on the screen.
namespace zorvi::wait_probe {
void WriteShown(const std::string& file) {
    const std::string partial = file + ".part";
    {
        std::ofstream record(partial, std::ios::binary);
        record << NowMs() << "\n";
    }
    std::error_code error;
    std::filesystem::rename(partial, file, error);
}
}  // namespace zorvi::wait_probe
