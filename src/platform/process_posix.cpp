#include "platform/process.h"

#include <spawn.h>
#include <sys/resource.h>
#include <sys/wait.h>
#include <unistd.h>

#include <cerrno>
#include <vector>

#include "platform/command_line.h"
#include "platform/current_directory.h"
#include "platform/detached_start_posix.h"

extern char** environ;

namespace zorvi::platform {
namespace {

// Nice values for the raised classes. Real-time scheduling proper could starve the whole machine
// for a program that spins, so "real" is the strongest nice value instead.
constexpr int kHighNice = -10;
constexpr int kRealtimeNice = -20;

// Started programs that have ended stay as zombies until their parent collects them; a long list
// would pile them up while it runs.
void CollectEndedChildren() {
    while (waitpid(-1, nullptr, WNOHANG) > 0) {
    }
}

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

bool Spawn(const std::string& path, const ProcessStart& start, std::vector<char*>& argv,
           pid_t& child) {
    SpawnSettings settings;
    // A session of its own: the program runs on when the launcher or its terminal goes away.
    posix_spawnattr_setflags(&settings.attributes_, POSIX_SPAWN_SETSID);
    if (start.directory) {
        posix_spawn_file_actions_addchdir_np(&settings.actions_, start.directory->c_str());
    }
    return posix_spawn(&child, path.c_str(), &settings.actions_, &settings.attributes_, argv.data(),
                       environ) == 0;
}

// posix_spawn sets only the FIFO and round-robin policies, so the idle class is taken between
// fork and exec.
bool SpawnIdle(const std::string& path, const ProcessStart& start, std::vector<char*>& argv) {
    DetachedStart detached;
    detached.path = path.c_str();
    detached.argv = argv.data();
    detached.directory = start.directory ? start.directory->c_str() : nullptr;
    detached.idleScheduling = true;
    return StartDetached(detached) == 0;
}

}  // namespace

bool StartProcess(const ProcessStart& start) {
    CollectEndedChildren();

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

    pid_t child = 0;
    switch (start.priority) {
        case Priority::Idle: return SpawnIdle(path, start, argv);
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
}

}  // namespace zorvi::platform
