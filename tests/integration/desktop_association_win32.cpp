/*
 * Registers the launcher in two steps under HKEY_CLASSES_ROOT, the extension naming a type and the
 * type's open verb naming the command, and holds both values in the returned object, whose
 * lifetime bounds the association.
 */
#include "desktop_association.h"

#include <windows.h>

#include "support/scoped_registry_value_win32.h"

namespace zorvi::integration {
namespace test_desktop_association_win32 {

class ShellOpenVerb : public DesktopAssociation {
public:
    explicit ShellOpenVerb(const std::string& launcher) {
        type_.Set("Zorvi.List");
        // Unquoted %1: the launcher's command-line tail is the path exactly, blanks included.
        command_.Set(launcher + " %1");
    }

private:
    test::ScopedRegistryValue type_{HKEY_CLASSES_ROOT, ".zrv", ""};
    // Members are destroyed in reverse order, so this one goes before type_.
    test::ScopedRegistryValue command_{HKEY_CLASSES_ROOT, "Zorvi.List\\shell\\open\\command", ""};
};

}  // namespace test_desktop_association_win32

using namespace test_desktop_association_win32;

std::unique_ptr<DesktopAssociation> OpenLaunchListsWith(const std::string& launcher,
                                                        const std::string&) {
    return std::make_unique<ShellOpenVerb>(launcher);
}

}  // namespace zorvi::integration
