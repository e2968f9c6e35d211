#include "platform/kwin_windows.h"

#include <fcntl.h>
#include <poll.h>
#include <unistd.h>

#include <chrono>
#include <cstdio>
#include <cstdlib>
#include <string>
#include <unordered_map>
#include <vector>

#include "platform/kwin_scripts.h"
#include "platform/bus_windows_posix.h"

namespace zorvi::platform {
namespace {

using Clock = std::chrono::steady_clock;
using std::chrono::milliseconds;

constexpr const char* kKWin = "org.kde.KWin";
constexpr const char* kScripting = "/Scripting";
constexpr const char* kScriptingInterface = "org.kde.kwin.Scripting";
// How long KWin may take to answer a call, or the watch script to tell the windows there.
constexpr std::uint64_t kCallTimeoutUs = 5'000'000;
constexpr milliseconds kListBound{5000};

// A folder of the user's own for the scripts KWin reads: in the session's runtime folder, which
// only the user can enter, else a fresh one of mkdtemp's.
std::string PrivateFolder() {
    const char* runtime = std::getenv("XDG_RUNTIME_DIR");
    std::string pattern = std::string(runtime != nullptr && *runtime == '/' ? runtime : "/tmp") +
                          "/zorvi-kwin-XXXXXX";
    if (mkdtemp(pattern.data()) == nullptr) return {};
    return pattern;
}

bool WriteNewFile(const std::string& path, const std::string& text) {
    const int fd = open(path.c_str(), O_WRONLY | O_CREAT | O_EXCL | O_CLOEXEC, 0600);
    if (fd < 0) return false;
    std::size_t written = 0;
    while (written < text.size()) {
        const ssize_t now = write(fd, text.data() + written, text.size() - written);
        if (now <= 0) break;
        written += static_cast<std::size_t>(now);
    }
    return close(fd) == 0 && written == text.size();
}

class KWinWindows final : public BusWindows {
public:
    KWinWindows() = default;
    ~KWinWindows() override {
        if (bus_) {
            for (const std::string& plugin : plugins_) Unload(plugin);
        }
        for (const std::string& file : files_) unlink(file.c_str());
        if (!folder_.empty()) rmdir(folder_.c_str());
    }
    KWinWindows(const KWinWindows&) = delete;
    KWinWindows& operator=(const KWinWindows&) = delete;

    bool Connect() override {
        if (!OpenBus(kCallTimeoutUs)) return false;
        sd_bus* bus = bus_.get();
        const char* unique = nullptr;
        if (sd_->get_unique_name(bus, &unique) < 0 ||
            // A floating slot: the object goes with the connection.
            sd_->add_object(bus, nullptr, kwin::kReportPath, &KWinWindows::OnReport, this) < 0) {
            return false;
        }
        kwinName_ = BusNameOwner(*sd_, bus, kKWin);
        folder_ = PrivateFolder();
        if (kwinName_.empty() || folder_.empty()) return false;
        if (!RunScript(kwin::WatchScript(unique))) return false;
        // The windows there are told before the first look.
        const Clock::time_point deadline = Clock::now() + kListBound;
        while (!listed_ && !Lost() && Clock::now() < deadline) {
            TakeNews();
            if (listed_) break;
            const auto left = std::chrono::ceil<milliseconds>(deadline - Clock::now()).count();
            pollfd ready{sd_->get_fd(bus_.get()), POLLIN, 0};
            poll(&ready, 1, static_cast<int>(std::max<long long>(left, 0)));
        }
        return listed_;
    }

    void PutState(std::uint64_t window, WindowState state) override {
        if (window < ids_.size()) RunScript(kwin::StateScript(ids_[window], state));
    }

private:
    // The scripts' reports. Only KWin's are taken: another program on the bus could otherwise
    // make the launcher take its window for a program's.
    static int OnReport(sd_bus_message* message, void* self, sd_bus_error*) {
        auto* windows = static_cast<KWinWindows*>(self);
        const SdBus& sd = *windows->sd_;
        const char* sender = sd.message_get_sender(message);
        if (sender != nullptr && windows->kwinName_ == sender) windows->Take(message);
        sd.reply_method_return(message, "");
        return 1;
    }

    void Take(sd_bus_message* message) {
        const char* member = sd_->message_get_member(message);
        if (member == nullptr) return;
        const std::string what = member;
        const char* id = nullptr;
        if (what == "Listed") {
            listed_ = true;
        } else if (what == "Window") {
            std::int32_t pid = 0;
            if (sd_->message_read(message, "si", &id, &pid) < 0 || id == nullptr) return;
            Told(IndexOf(id), pid);
        } else if (what == "Closed") {
            if (sd_->message_read(message, "s", &id) < 0 || id == nullptr) return;
            Gone(IndexOf(id));
        }
    }

    std::size_t IndexOf(const std::string& id) {
        const auto known = indexes_.find(id);
        if (known != indexes_.end()) return known->second;
        ids_.push_back(id);
        indexes_.emplace(id, ids_.size() - 1);
        return ids_.size() - 1;
    }

    // Writes the script to a file of the launcher's own, has KWin load and start it, and keeps
    // its name to unload it at the end (KWin reads the file when it runs the script).
    bool RunScript(const std::string& text) {
        const std::string plugin =
            "zorvi-" + std::to_string(getpid()) + "-" + std::to_string(plugins_.size());
        const std::string file = folder_ + "/" + plugin + ".js";
        if (!WriteNewFile(file, text)) return false;
        files_.push_back(file);
        sd_bus_error error = SD_BUS_ERROR_NULL;
        sd_bus_message* reply = nullptr;
        std::int32_t id = -1;
        const bool loaded =
            sd_->call_method(bus_.get(), kKWin, kScripting, kScriptingInterface, "loadScript",
                             &error, &reply, "ss", file.c_str(), plugin.c_str()) >= 0 &&
            sd_->message_read(reply, "i", &id) >= 0 && id >= 0;
        sd_->error_free(&error);
        sd_->message_unref(reply);
        reply = nullptr;
        if (!loaded) return false;
        plugins_.push_back(plugin);
        const bool started = sd_->call_method(bus_.get(), kKWin, kScripting, kScriptingInterface,
                                              "start", &error, &reply, "") >= 0;
        sd_->error_free(&error);
        sd_->message_unref(reply);
        return started;
    }

    void Unload(const std::string& plugin) {
        sd_bus_error error = SD_BUS_ERROR_NULL;
        sd_bus_message* reply = nullptr;
        sd_->call_method(bus_.get(), kKWin, kScripting, kScriptingInterface, "unloadScript", &error,
                         &reply, "s", plugin.c_str());
        sd_->error_free(&error);
        sd_->message_unref(reply);
    }

    std::string kwinName_;  // KWin's own name on the bus, which its scripts' calls come from
    std::string folder_;
    std::vector<std::string> files_;
    std::vector<std::string> plugins_;
    // KWin's ids of the windows told, by the number the watch knows each by.
    std::vector<std::string> ids_;
    std::unordered_map<std::string, std::size_t> indexes_;
    bool listed_ = false;
};

}  // namespace

std::unique_ptr<WindowSource> KWinWindowSource() { return std::make_unique<KWinWindows>(); }

}  // namespace zorvi::platform
