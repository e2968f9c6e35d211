#pragma once
// The launcher's run: read a launch list and start its entries one after another.

#include <cstdint>
#include <functional>
#include <memory>
#include <optional>
#include <string>
#include <string_view>

#include "launcher/launch_list.h"
#include "launcher/launch_platform.h"

namespace zorvi::launcher {

inline constexpr std::string_view kFirstStatusText = "Zorvi 1.10 is now working...";

// The list path for the command-line text: the text itself when it holds a path separator
// anywhere, else the current directory, a separator and the text (the separator is added even
// after a root directory's own). None when the current directory cannot be read.
std::optional<std::string> ResolveListPath(std::string_view commandTail, LaunchPlatform& platform);

using ListOpener = std::function<std::unique_ptr<LaunchList>(const std::string& path)>;

// The whole run; returns the exit code: 1 when the current directory was needed and could not be
// read, else 0.
int RunLauncher(std::string_view commandTail, LaunchPlatform& platform, const ListOpener& open);

// The steps for the entries of one list.
class LaunchRun {
public:
    LaunchRun(LaunchPlatform& platform, LaunchList& list, bool statusShown)
        : platform_(platform), list_(list), statusShown_(statusShown) {}

    void RunSection(const std::string& sectionName);
    void FreeMemory(std::int16_t megabytes, const std::string& itemSuffix);
    // Does nothing unless the status window is shown.
    void ShowStatus(const std::string& text, bool bringToTop);

private:
    void BringStatusToTop();

    LaunchPlatform& platform_;
    LaunchList& list_;
    bool statusShown_;
};

}  // namespace zorvi::launcher
