// The baseline for the launcher benchmark: starts a program count times with posix_spawn, as
// little as a C++ program can do for it.
//   spawn_loop <count> <program>

#include <spawn.h>

#include <cstdlib>

extern char** environ;

int main(int argc, char** argv) {
    if (argc != 3) return 2;
    const int count = std::atoi(argv[1]);
    char* childArgv[] = {argv[2], nullptr};
    for (int i = 0; i < count; ++i) {
        pid_t child = 0;
        posix_spawn(&child, argv[2], nullptr, nullptr, childArgv, environ);
    }
    return 0;
}
