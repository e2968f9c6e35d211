#pragma once
// The launcher's --login: setting a list to run at login, no more, and telling which lists do.

#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "launcher/launch_list.h"
#include "launcher/launcher_command.h"
#include "launcher/launcher_end.h"
#include "launcher/report_outlets.h"
#include "launcher/run_system.h"
#include "system_settings/login_setting.h"

namespace zorvi::launcher {

// The lists that run at login; an entry added runs this launcher with the logs asked for.
class LoginLists {
public:
    virtual ~LoginLists() = default;
    virtual std::vector<system_settings::LoginEntry> LoginEntries() = 0;
    virtual system_settings::LoginChange AddLoginEntry(
        const std::string& listPath, const system_settings::LoginLogging& logging) = 0;
    virtual system_settings::LoginChange RemoveLoginEntry(const std::string& listPath) = 0;
};

// The list's absolute path for an entry that runs it from any folder: a relative name is taken
// from the current folder. None when the current folder is needed and cannot be read.
std::optional<std::string> AbsoluteListPath(std::string_view listText, LaunchFiles& files);

// --login add, remove or list. open reads a list that is to be added, which must have something
// to run. windowsHint, where the session has one, is passed on to the user with a list added
// (how to let the launcher see the windows of this desktop).
LauncherEnd RunLoginCommand(const LauncherCommand& command, LaunchFiles& files, LoginLists& login,
                            UserOutput& output, const ListOpener& open,
                            const std::string& windowsHint = {});

}  // namespace zorvi::launcher
