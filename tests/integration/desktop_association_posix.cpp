/*
 * Points both XDG data variables at one folder for as long as the returned object lives, so the
 * caller must hold it while the editor is started and inherits them; the launcher's path is not
 * used.
 */
#include "desktop_association.h"

#include "support/scoped_variable_posix.h"

namespace zorvi::integration {
namespace test_desktop_association_posix {

class XdgDataFolders : public DesktopAssociation {
public:
    explicit XdgDataFolders(const std::string& dataHome)
        : home_("XDG_DATA_HOME", dataHome), dirs_("XDG_DATA_DIRS", dataHome) {}

private:
    test::ScopedVariable home_;
    test::ScopedVariable dirs_;
};

}  // namespace test_desktop_association_posix

using namespace test_desktop_association_posix;

std::unique_ptr<DesktopAssociation> OpenLaunchListsWith(const std::string&,
                                                        const std::string& dataHome) {
    return std::make_unique<XdgDataFolders>(dataHome);
}

}  // namespace zorvi::integration
