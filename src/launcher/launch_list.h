#pragma once
// The launcher's view of a launch list: it only reads.

#include <cstdint>
#include <functional>
#include <memory>
#include <string>
#include <string_view>
#include <vector>

namespace zorvi::launcher {

class LaunchList {
public:
    virtual ~LaunchList() = default;
    virtual std::string ReadString(std::string_view section, std::string_view key,
                                   std::string_view defaultValue) = 0;
    // The value as GetPrivateProfileIntA gives it, 32 bits wide.
    virtual std::int32_t ReadInt(std::string_view section, std::string_view key,
                                 std::int32_t defaultValue) = 0;
    // The names of the list's sections in file order, for a check of the list.
    virtual std::vector<std::string> SectionNames() = 0;
    // Runs reads, which then see one state of the file, looked at once: for one entry's keys. A
    // change made to the list meanwhile is seen from the next entry on.
    virtual void ReadTogether(const std::function<void()>& reads) { reads(); }
};

// The list in the file at path, read through the INI store. A missing file reads as defaults.
std::unique_ptr<LaunchList> OpenLaunchList(const std::string& path);

// How a command reads the list it names: OpenLaunchList, or a list of the tests' own.
using ListOpener = std::function<std::unique_ptr<LaunchList>(const std::string& path)>;

}  // namespace zorvi::launcher
