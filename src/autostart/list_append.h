#pragma once
// Programs taken into a launch list as sections of their own at its end.

#include <string>
#include <vector>

#include "autostart/autostart_import.h"
#include "profile/profile_file.h"

namespace zorvi::autostart {

// Writes one section per program after the list's own (program, folder and parameters from it;
// normal window and priority, no pauses, enabled, no memory to free) with the keys in the order
// the editor writes them, and names them at the end of `order`. Returns the section names; the
// caller commits. A list that does not exist yet gets [config] with the order alone.
std::vector<std::string> AppendPrograms(ProfileFile& list,
                                        const std::vector<AutostartProgram>& programs);

}  // namespace zorvi::autostart
