// A program for the launcher's integration tests to start. It writes one record of how it was
// started into the directory that ZORVI_PROBE_OUT names: its start time, arguments, working
// directory, priority and the value of ZORVI_PROBE_MARK, one item a line.

#include <chrono>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <string>

#include "probe_host.h"

int main(int argc, char** argv) {
    const auto now = std::chrono::duration_cast<std::chrono::milliseconds>(
                         std::chrono::system_clock::now().time_since_epoch())
                         .count();
    const char* out = std::getenv("ZORVI_PROBE_OUT");
    if (out == nullptr) return 2;
    const char* mark = std::getenv("ZORVI_PROBE_MARK");
    std::error_code error;
    const std::filesystem::path here = std::filesystem::current_path(error);

    const std::string name = std::to_string(now) + "-" + std::to_string(zorvi::probe::ProcessId());
    const std::filesystem::path partial = std::filesystem::path(out) / (name + ".part");
    {
        std::ofstream record(partial, std::ios::binary);
        record << "time " << now << "\n";
        record << "cwd " << here.string() << "\n";
        record << "priority " << zorvi::probe::PriorityRecord() << "\n";
        record << "mark " << (mark != nullptr ? mark : "(none)") << "\n";
        record << "cmdline " << zorvi::probe::RawCommandLine() << "\n";
        for (int i = 0; i < argc; ++i) record << "arg " << argv[i] << "\n";
        if (!record) return 3;
    }
    // Whole records only: the test reads the directory while other probes may still be writing.
    std::filesystem::rename(partial, std::filesystem::path(out) / (name + ".rec"), error);
    return error ? 4 : 0;
}
