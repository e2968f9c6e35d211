#include "platform/process.h"

#include <spawn.h>
#include <sys/resource.h>
#include <sys/stat.h>
#include <unistd.h>

#include <cerrno>
#include <cstring>
#include <vector>

#include "platform/command_line.h"
#include "platform/current_directory.h"
#include "platform/detached_start_posix.h"
#include "platform/started_programs_posix.h"

extern char** environ;

namespace zorvi::platform {
namespace {

// Nice values for the raised classes. Real-time scheduling proper could starve the whole machine
// for a program that spins, so "real" is the strongest nice value instead.
constexpr int kHighNice = -10;
constexpr int kRealtimeNice = -20;

// A child takes its nice value from its parent at the moment it is made, so the launcher raises
// its own for the start and then goes back. Lowering priority again is always allowed; raising it
// fails without the right to, and the program then runs at the launcher's own priority.
class RaisedNice {
public:
    explicit RaisedNice(int nice) {
        errno = 0;
        const int current = getpriority(PRIO_PROCESS, 0);
        if (errno != 0) return;
        if (setpriority(PRIO_PROCESS, 0, nice) == 0) {
            previous_ = current;
            raised_ = true;
        }
    }
    ~RaisedNice() {
        if (raised_) setpriority(PRIO_PROCESS, 0, previous_);
    }
    RaisedNice(const RaisedNice&) = delete;
    RaisedNice& operator=(const RaisedNice&) = delete;

private:
    int previous_ = 0;
    bool raised_ = false;
};

class SpawnSettings {
public:
    SpawnSettings() {
        posix_spawnattr_init(&attributes_);
        posix_spawn_file_actions_init(&actions_);
    }
    ~SpawnSettings() {
        posix_spawn_file_actions_destroy(&actions_);
        posix_spawnattr_destroy(&attributes_);
    }
    SpawnSettings(const SpawnSettings&) = delete;
    SpawnSettings& operator=(const SpawnSettings&) = delete;

    posix_spawnattr_t attributes_;
    posix_spawn_file_actions_t actions_;
};

// Returns 0 or the system's error number; child gets the program's process id.
int Spawn(const std::string& path, const ProcessStart& start, std::vector<char*>& argv,
          pid_t& child) {
    SpawnSettings settings;
    // A session of its own: the program runs on when the launcher or its terminal goes away.
    posix_spawnattr_setflags(&settings.attributes_, POSIX_SPAWN_SETSID);
    if (start.directory) {
        posix_spawn_file_actions_addchdir_np(&settings.actions_, start.directory->c_str());
    }
    return posix_spawn(&child, path.c_str(), &settings.actions_, &settings.attributes_, argv.data(),
                       environ);
}

// posix_spawn sets only the FIFO and round-robin policies, so the idle class is taken between
// fork and exec.
int SpawnIdle(const std::string& path, const ProcessStart& start, std::vector<char*>& argv,
              pid_t& child) {
    DetachedStart detached;
    detached.path = path.c_str();
    detached.argv = argv.data();
    detached.directory = start.directory ? start.directory->c_str() : nullptr;
    detached.idleScheduling = true;
    int id = 0;
    const int error = StartDetached(detached, &id);
    child = id;
    return error;
}

bool IsFolder(const std::string& path) {
    struct stat st {};
    return ::stat(path.c_str(), &st) == 0 && S_ISDIR(st.st_mode);
}

// The chdir into the working folder and the exec of the program both say ENOENT for a missing
// name, so the folder is looked at to tell which one it was.
StartResult Failed(int error, const ProcessStart& start) {
    StartResult result;
    result.systemText = std::strerror(error);
    const bool folderGone = start.directory && !IsFolder(*start.directory);
    switch (error) {
        case ENOENT:
        case ENOTDIR:
        case ELOOP:
        case ENAMETOOLONG:
            result.failure =
                folderGone ? StartFailure::FolderNotFound : StartFailure::ProgramNotFound;
            break;
        case EACCES:
        case EPERM:
            if (folderGone) {
                result.failure = StartFailure::FolderNotFound;
            } else if (start.directory && ::access(start.directory->c_str(), X_OK) != 0) {
                result.failure = StartFailure::Other;  // a folder that may not be entered
            } else {
                result.failure = StartFailure::NotExecutable;
            }
            break;
        case ENOEXEC:
        case EISDIR: result.failure = StartFailure::BadFormat; break;
        case E2BIG: result.failure = StartFailure::CommandLineTooLong; break;
        default: result.failure = StartFailure::Other; break;
    }
    return result;
}

}  // namespace

StartResult StartProcess(const ProcessStart& start) {
    std::vector<std::string> words = SplitParams(start.params);
    std::vector<char*> argv;
    argv.reserve(words.size() + 2);
    argv.push_back(const_cast<char*>(start.program.c_str()));
    for (std::string& word : words) argv.push_back(word.data());
    argv.push_back(nullptr);

    // The program's path is found from the launcher's working directory, not from the program's.
    std::string path = start.program;
    if (start.directory && !path.empty() && path.front() != '/') {
        if (auto here = CurrentDirectory()) path = *here + "/" + path;
    }

    // The program is the launcher's child, collected by the owner of started programs alone.
    std::shared_ptr<StartedProgram> program;
    const int error = StartedPrograms::Instance().Start(
        [&](pid_t& child) {
            switch (start.priority) {
                case Priority::Idle: return SpawnIdle(path, start, argv, child);
                case Priority::High: {
                    RaisedNice raised(kHighNice);
                    return Spawn(path, start, argv, child);
                }
                case Priority::Realtime: {
                    RaisedNice raised(kRealtimeNice);
                    return Spawn(path, start, argv, child);
                }
                case Priority::Normal: break;
            }
            return Spawn(path, start, argv, child);
        },
        program);
    if (error != 0) return Failed(error, start);
    StartResult started;
    if (program) {
        started.processId = program->Pid();
        started.hold = std::move(program);
    }
    return started;
}

ProgramCheck CheckProgram(const ProcessStart& start) {
    ProgramCheck check;
    check.path = start.program;
    if (!check.path.empty() && check.path.front() != '/') {
        if (auto here = CurrentDirectory()) check.path = *here + "/" + check.path;
    }
    struct stat st {};
    if (start.directory && !IsFolder(*start.directory)) {
        check.problem = StartFailure::FolderNotFound;
    } else if (::stat(check.path.c_str(), &st) != 0) {
        check.problem =
            errno == EACCES ? StartFailure::NotExecutable : StartFailure::ProgramNotFound;
    } else if (S_ISDIR(st.st_mode)) {
        check.problem = StartFailure::BadFormat;
    } else if (::access(check.path.c_str(), X_OK) != 0) {
        check.problem = StartFailure::NotExecutable;
    }
    return check;
}

}  // namespace zorvi::platform
