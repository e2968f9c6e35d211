#include "desktop_association.h"

#include "launcher_host.h"

namespace zorvi::integration {

void OpenLaunchListsWith(const std::string&, const std::string& dataHome) {
    SetEnvironment("XDG_DATA_HOME", dataHome);
    SetEnvironment("XDG_DATA_DIRS", dataHome);
}

}  // namespace zorvi::integration
