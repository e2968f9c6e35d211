// A program as a login starts many: at its start it works for a while (computes and reads its
// files), then waits for its user. For the login benchmark (scripts/bench-login.sh).
//   login_load WORK_MS DATA_FILE RECORD_FILE REST_MS
// Burns a CPU for WORK_MS of its own CPU time, reading DATA_FILE (dropped from the page cache
// first, so it comes from the disk) along the way, then writes "<start> <ready>" (CLOCK_MONOTONIC,
// ms) and its process id into RECORD_FILE and rests REST_MS before it ends.

#include <fcntl.h>
#include <time.h>
#include <unistd.h>

#include <cstdio>
#include <cstdlib>
#include <string>
#include <vector>

namespace {

long long MonotonicMs() {
    timespec now{};
    clock_gettime(CLOCK_MONOTONIC, &now);
    return static_cast<long long>(now.tv_sec) * 1000 + now.tv_nsec / 1'000'000;
}

long long CpuMs() {
    timespec used{};
    clock_gettime(CLOCK_PROCESS_CPUTIME_ID, &used);
    return static_cast<long long>(used.tv_sec) * 1000 + used.tv_nsec / 1'000'000;
}

}  // namespace

int main(int argc, char** argv) {
    if (argc != 5) return 2;
    const long long start = MonotonicMs();
    const long long workMs = std::atoll(argv[1]);
    const int data = open(argv[2], O_RDONLY | O_CLOEXEC);
    if (data < 0) return 3;
    posix_fadvise(data, 0, 0, POSIX_FADV_DONTNEED);
    std::vector<char> chunk(1 << 20);
    bool reading = true;
    volatile unsigned long long spins = 0;
    // A chunk of the file, then a slice of computing, until both are done.
    while (reading || CpuMs() < workMs) {
        if (reading) reading = read(data, chunk.data(), chunk.size()) > 0;
        const long long slice = CpuMs() + 20;
        while (CpuMs() < workMs && CpuMs() < slice) {
            for (int i = 0; i < 10000; ++i) spins = spins + 1;
        }
    }
    close(data);
    const long long ready = MonotonicMs();
    if (std::FILE* record = std::fopen(argv[3], "w")) {
        std::fprintf(record, "%lld %lld %ld\n", start, ready, static_cast<long>(getpid()));
        std::fclose(record);
    }
    usleep(static_cast<useconds_t>(std::atoll(argv[4]) * 1000));
    return 0;
}
