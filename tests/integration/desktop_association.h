#pragma once
// Making the desktop open launch lists with the launcher under test, for the test run through the
// editor.

#include <memory>
#include <string>

namespace zorvi::integration {

// What the association changed; destroying it puts the desktop back as it was.
class DesktopAssociation {
public:
    virtual ~DesktopAssociation() = default;
};

// Windows: the ".zrv" association of the shell's "open" verb, launcher %1 (as an installer would
// set it). Linux: a desktop with no type for launch lists, so the editor starts the launcher
// beside it directly; dataHome is a folder for the (empty) desktop data.
[[nodiscard]] std::unique_ptr<DesktopAssociation> OpenLaunchListsWith(const std::string& launcher,
                                                                      const std::string& dataHome);

}  // namespace zorvi::integration
