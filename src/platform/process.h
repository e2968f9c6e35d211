#pragma once
// Starting a program as a process of its own, which runs on by itself when the caller ends. The
// caller may wait for its window or its end (program_wait.h) before it goes on.

#include <memory>
#include <optional>
#include <string>

namespace zorvi::platform {

// The state of the program's first window. Windows passes it on as a show command; X11 has no
// portable way to tell a program how to show its first window, so the POSIX start leaves it be.
enum class WindowState { Normal, Maximized, Minimized, Hidden };

// How much processor time the program gets beside others. Windows has a priority class for each;
// POSIX systems use a scheduling policy or a nice value.
enum class Priority { Idle, Normal, High, Realtime };

// What the launcher waits for after a start before it goes on: nothing, the program's first
// top-level window, or the program's end.
enum class ProgramWait { None, Window, Exit, Settled };

struct ProcessStart {
    std::string program;
    std::string params;                    // one text, as a launch list holds it
    std::optional<std::string> directory;  // none: the caller's own working directory
    WindowState window = WindowState::Normal;
    Priority priority = Priority::Normal;
};

// Why a program did not start, in the kinds a user can act on.
enum class StartFailure {
    None,
    ProgramNotFound,     // no file at the program's path
    FolderNotFound,      // the working folder does not exist
    NotExecutable,       // the file may not be run (no execute permission, access denied)
    BadFormat,           // the file is no program this system can run
    CommandLineTooLong,  // program and parameters exceed what the system passes on
    Other,
};

struct StartResult {
    StartFailure failure = StartFailure::None;
    std::string systemText;  // the system's own words for the failure; empty after a start
    long processId = 0;      // the started program's, when the system tells it
    // The system's hold on the program for a wait: on Windows its process handle, which also keeps
    // the id from going to another program; on POSIX the record of the owner of started programs
    // (started_programs_posix.h), whose answers stay the program's after its id has gone on.
    std::shared_ptr<void> hold;
    bool Started() const { return failure == StartFailure::None; }
};

StartResult StartProcess(const ProcessStart& start);

// What a start would meet, found without starting anything: for a check of a list.
struct ProgramCheck {
    std::string path;  // the program's file as the start looks for it, made absolute
    // FolderNotFound, ProgramNotFound, NotExecutable (POSIX: no execute permission), BadFormat (a
    // folder), or None when nothing stands in the way that can be seen beforehand.
    StartFailure problem = StartFailure::None;
};
ProgramCheck CheckProgram(const ProcessStart& start);

}  // namespace zorvi::platform
