/*
 * Answers the machine questions from what the kernel exposes as files, plus the host name call.
 * Power comes from a scan of the supply folder, where a battery matters only if no external supply
 * is online. The program check resolves the wanted path first and then compares it with the exe
 * link of the user's other processes under /proc.
 */
#include "platform/machine_facts.h"

#include <dirent.h>
#include <sys/stat.h>
#include <unistd.h>

#include <climits>
#include <cstdlib>
#include <fstream>

namespace zorvi::platform {
namespace {

// An unreadable file gives an empty line: a battery without a scope file then counts as the
// machine's, and a supply without an online file as not online.
std::string FirstLine(const std::string& path) {
    std::ifstream file(path);
    std::string line;
    std::getline(file, line);
    return line;
}

// The path with its links resolved, or as given when it cannot be.
std::string Resolved(const std::string& path) {
    char resolved[PATH_MAX];
    return realpath(path.c_str(), resolved) != nullptr ? std::string(resolved) : path;
}

}  // namespace

PowerSource PowerSourceIn(const std::string& folder) {
    DIR* supplies = opendir(folder.c_str());
    if (supplies == nullptr) return PowerSource::Mains;  // no supplies listed: a desktop
    bool battery = false;
    bool mainsOnline = false;
    while (const dirent* entry = readdir(supplies)) {
        const std::string name = entry->d_name;
        if (name == "." || name == "..") continue;
        const std::string supply = folder + "/" + name;
        const std::string type = FirstLine(supply + "/type");
        if (type == "Battery") {
            // A device's battery (a mouse's) has scope "Device"; only the machine's count.
            if (FirstLine(supply + "/scope") != "Device") battery = true;
        } else if (type == "Mains" || type == "USB" || type == "USB_C" || type == "USB_PD") {
            if (FirstLine(supply + "/online") == "1") mainsOnline = true;
        }
    }
    closedir(supplies);
    if (!battery || mainsOnline) return PowerSource::Mains;
    return PowerSource::Battery;
}

PowerSource CurrentPowerSource() { return PowerSourceIn("/sys/class/power_supply"); }

std::string MachineName() {
    char name[HOST_NAME_MAX + 1] = {};
    // One byte is held back because gethostname need not terminate a name that it cuts short.
    if (gethostname(name, sizeof name - 1) != 0) return {};
    return name;
}

bool IsMachineName(std::string_view name, std::string_view machineName) {
    return !name.empty() && name == machineName;
}

bool PathExists(const std::string& path) {
    struct stat status {};
    return !path.empty() && stat(path.c_str(), &status) == 0;
}

bool ProgramFileRuns(const std::string& path) {
    // The exe links read below name the real file, so a path given through a link matches only
    // once resolved.
    const std::string program = Resolved(path);
    DIR* processes = opendir("/proc");
    if (processes == nullptr) return false;
    const uid_t user = getuid();
    const std::string self = std::to_string(getpid());
    bool runs = false;
    while (!runs) {
        const dirent* entry = readdir(processes);
        if (entry == nullptr) break;
        const std::string pid = entry->d_name;
        if (pid.empty() || pid.find_first_not_of("0123456789") != std::string::npos ||
            pid == self) {
            continue;
        }
        const std::string folder = "/proc/" + pid;
        struct stat owner {};
        // The process may have ended since readdir named it; then stat fails and it is passed
        // over.
        if (stat(folder.c_str(), &owner) != 0 || owner.st_uid != user) continue;
        char target[PATH_MAX];
        const ssize_t length = readlink((folder + "/exe").c_str(), target, sizeof target - 1);
        // readlink adds no terminator, so length bounds the text; on failure (-1) runs stays false
        // and the scan goes on.
        if (length > 0) runs = std::string(target, static_cast<std::size_t>(length)) == program;
    }
    closedir(processes);
    return runs;
}

}  // namespace zorvi::platform
