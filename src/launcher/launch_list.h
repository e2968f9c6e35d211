#pragma once
// The launcher's view of a launch list: it only reads.

#include <cstdint>
#include <functional>
#include <memory>
#include <string>
#include <string_view>
#include <vector>

#include "list_format/list_entry.h"

namespace zorvi::launcher {

class LaunchList : public list_format::KeyReader {
public:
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
