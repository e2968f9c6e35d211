#include "launcher/launch_run.h"

#include <algorithm>

#include "launcher/list_values.h"
#include "launcher/run_messages.h"
#include "list_format/list_keys.h"
#include "list_format/list_path.h"
#include "list_format/list_words.h"
#include "list_format/order_entries.h"

namespace zorvi::launcher {

using namespace list_format;

namespace {

void DeleteListIfTemporary(LaunchList& list, LaunchPlatform& platform, const std::string& path) {
    if (list.ReadInt(kConfig, kTemp, 0) == 1) platform.RemoveFile(path);
}

}  // namespace

std::optional<std::string> ResolveListPath(std::string_view commandTail, LaunchPlatform& platform) {
    return ListPathFor(commandTail, platform.PathSeparator(),
                       [&platform] { return platform.CurrentDirectory(); });
}

LauncherEnd RunLauncher(std::string_view commandTail, LaunchPlatform& platform,
                        const ListOpener& open) {
    if (commandTail.empty()) {
        platform.ReportProblem("no launch list was given: name the list to run");
        return {kExitSomethingFailed, std::nullopt};
    }
    const std::optional<std::string> path = ResolveListPath(commandTail, platform);
    if (!path) {
        platform.ReportProblem("the current folder cannot be read, so the list " +
                               std::string(commandTail) + " cannot be found in it");
        return {kExitNoCurrentDirectory, std::nullopt};
    }
    if (const platform::ReadCheck check = platform.CheckReadable(*path);
        check.problem != platform::ReadProblem::None) {
        platform.ReportProblem(UnreadableListText(*path, check));
        return {kExitSomethingFailed, std::nullopt};
    }
    const std::unique_ptr<LaunchList> list = open(*path);

    const std::string order = list->ReadString(kConfig, kOrder, "");
    if (order.empty()) {
        DeleteListIfTemporary(*list, platform, *path);
        return {};
    }

    const bool statusShown = LowByteIsOne(list->ReadInt(kConfig, kVisible, 1));
    if (statusShown) platform.CreateStatusWindow(std::string(kFirstStatusText));

    LaunchRun run(platform, *list, *path, statusShown);
    for (const std::string& entry : LauncherOrderEntries(order)) {
        run.RunSection(entry);
        if (run.StopSignal()) break;
    }

    DeleteListIfTemporary(*list, platform, *path);
    if (statusShown) platform.DestroyStatusWindow();
    if (const std::optional<int> stop = run.StopSignal()) return {128 + *stop, stop};
    if (run.FailedStarts() > 0) return {kExitSomethingFailed, std::nullopt};
    return {};
}

void LaunchRun::RunSection(const std::string& sectionName) {
    platform::ProcessStart start;
    start.program = list_.ReadString(sectionName, kProgram, "");
    if (start.program.empty()) return;
    if (LowByteIsOne(list_.ReadInt(sectionName, kDisabled, 0))) return;

    std::string directory = list_.ReadString(sectionName, kDir, "");
    start.params = list_.ReadString(sectionName, kParams, "");
    const std::int32_t pauseBefore = PauseMilliseconds(list_.ReadInt(sectionName, kPauseBefore, 0));
    const std::int32_t pauseAfter = PauseMilliseconds(list_.ReadInt(sectionName, kPauseAfter, 0));
    const std::string windowWord = list_.ReadString(sectionName, kWindow, "norm");
    const std::string priorityWord = list_.ReadString(sectionName, kPriority, "norm");
    const std::int16_t freeMegabytes =
        ClampedToNonNegative16Bits(list_.ReadInt(sectionName, kFreeMem, 0));

    start.window = WindowStateFor(windowWord);
    start.priority = PriorityFor(priorityWord);
    if (!directory.empty()) start.directory = std::move(directory);

    const std::string itemSuffix = " item [" + sectionName + "]...";

    ShowStatus("Pausing for " + std::to_string(pauseBefore) + " milliseconds before" + itemSuffix,
               true);
    if (!Pause(pauseBefore)) return;
    BringStatusToTop();

    if (freeMegabytes > 0) FreeMemory(freeMegabytes, itemSuffix);

    ShowStatus("Launching" + itemSuffix, false);
    const platform::StartResult result = platform_.StartProcess(start);

    if (result.Started()) {
        ShowStatus("Pausing for " + std::to_string(pauseAfter) + " milliseconds after" + itemSuffix,
                   true);
        if (!Pause(pauseAfter)) return;
    } else {
        // The run goes on with the next entry; the failure stands where "Launching" stood, for the
        // pause after, and for long enough to be read.
        ++failedStarts_;
        const char separator = platform_.PathSeparator();
        platform_.ReportProblem(StartFailureText(listPath_, sectionName, start, result, separator));
        ShowStatus(StartFailureStatus(sectionName, start, result, separator), true);
        if (!Pause(statusShown_ ? std::max(pauseAfter, kShortestFailureShownMs) : pauseAfter)) {
            return;
        }
    }
    BringStatusToTop();
}

bool LaunchRun::Pause(std::int32_t milliseconds) {
    stopSignal_ = platform_.Sleep(milliseconds);
    return !stopSignal_;
}

void LaunchRun::FreeMemory(std::int16_t megabytes, const std::string& itemSuffix) {
    // 64 bits: the largest field value, 32767 megabytes, does not fit a 32-bit byte count.
    const std::uint64_t bytes = static_cast<std::uint64_t>(megabytes) * 1048576u;
    if (platform_.AvailablePhysicalMemory() >= bytes) return;
    ShowStatus("Trying to free up " + std::to_string(megabytes) + " megs before" + itemSuffix,
               true);
    platform_.AllocateAndTouch(bytes);
}

void LaunchRun::ShowStatus(const std::string& text, bool bringToTop) {
    if (!statusShown_) return;
    platform_.SetStatusText(text);
    if (bringToTop) platform_.BringStatusToTop();
}

void LaunchRun::BringStatusToTop() {
    if (statusShown_) platform_.BringStatusToTop();
}

}  // namespace zorvi::launcher
