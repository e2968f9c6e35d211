#pragma once
// The processes of a started program: its own and those it started. The launcher starts each
// program in a session of its own, so they are the processes of that session, also once a child
// has outlived its parent; a process that leaves the session is found through its parents, and,
// once its parent has ended, because it was seen as one of the program's before (each look at
// the processes remembers them, by process id and start time).

#include <unordered_set>
#include <vector>

namespace zorvi::platform {

bool BelongsToProgram(long pid, long programId);

// Whether the program or one of its processes still runs. A program that has ended but is not
// collected yet counts as ended.
bool ProgramOrItsChildrenRun(long programId);

// Of these programs, those of which no process runs any more, neither the program nor a process
// of its session nor one remembered as its. One look at every process serves them all. None when
// nothing can be known.
std::unordered_set<long> EndedPrograms(const std::vector<long>& programIds);

}  // namespace zorvi::platform
