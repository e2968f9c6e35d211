#pragma once
// Starting a program as a process of its own, which runs on by itself: the caller neither waits
// for it nor watches it.

#include <cstdint>
#include <optional>
#include <string>

namespace zorvi::platform {

// Priority classes with the numbers that Windows gives them; other systems map them onto their
// own scheduling.
enum class PriorityClass : std::uint32_t {
    Normal = 0x20,
    Idle = 0x40,
    High = 0x80,
    Realtime = 0x100,
};

struct ProcessStart {
    std::string program;
    std::string params;                    // one text, as a launch list holds it
    std::optional<std::string> directory;  // none: the caller's own working directory
    int showCommand = 9;                   // state of the program's first window (Windows)
    PriorityClass priority = PriorityClass::Normal;
};

// Returns false when the program could not be started.
bool StartProcess(const ProcessStart& start);

}  // namespace zorvi::platform
