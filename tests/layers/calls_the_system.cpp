// What the editor's logic may not do: call the platform's services and the system settings. The
// check that holds the logic to that must name both calls, and not a function that only takes a
// type of the platform.

#include <string>

#include "platform/file_io.h"
#include "system_settings/login_setting.h"

namespace zorvi::test {

// Defined nowhere: a function of ours with a platform type in its parameters.
bool Describe(platform::FileErrorKind kind);

bool CallsTheSystem(const std::string& path) {
    return platform::StampFile(path).exists && !system_settings::LoginEntries().empty() &&
           Describe(platform::FileErrorKind::None);
}

}  // namespace zorvi::test
