// The Windows baseline for the launcher benchmark: starts a program count times with
// CreateProcessA, as little as a C++ program can do for it (handles closed, nothing waited for).
//   create_loop <count> <program>

#include <windows.h>

#include <cstdlib>
#include <string>
#include <vector>

int main(int argc, char** argv) {
    if (argc != 3) return 2;
    const int count = std::atoi(argv[1]);
    const std::string program = argv[2];
    for (int i = 0; i < count; ++i) {
        std::vector<char> line(program.begin(), program.end());
        line.push_back(' ');
        line.push_back('\0');
        STARTUPINFOA startup{};
        startup.cb = sizeof startup;
        PROCESS_INFORMATION process{};
        if (CreateProcessA(program.c_str(), line.data(), nullptr, nullptr, TRUE,
                           NORMAL_PRIORITY_CLASS, nullptr, nullptr, &startup, &process)) {
            CloseHandle(process.hThread);
            CloseHandle(process.hProcess);
        }
    }
    return 0;
}
