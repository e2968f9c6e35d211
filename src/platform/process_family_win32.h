#pragma once
// The processes of a started program: its own and those it started, and theirs, found from a
// snapshot of the system's processes taken at each call.

#include <unordered_set>

namespace zorvi::platform {

// The ids of the program's processes that run now. program is the program's process handle: a
// process that names the program's id as its parent but was made before the program is the child
// of an earlier process that had the same id.
std::unordered_set<unsigned long> RunningFamilyOf(void* program, unsigned long programId);

}  // namespace zorvi::platform
