#pragma once
// The processes of a started program: its own and those it started. The launcher starts each
// program in a session of its own, so they are the processes of that session, also once a child
// has outlived its parent; a process that leaves the session is found through its parents.

#include <unordered_set>

namespace zorvi::platform {

bool BelongsToProgram(long pid, long programId);

// Whether the program or a process of its session still runs. A program that has ended but is not
// collected yet counts as ended.
bool ProgramOrItsChildrenRun(long programId);

// The sessions in which a process runs now: a program runs, or a child of it, when its id is
// among them. One look at every process, for asking about many programs at once.
std::unordered_set<long> SessionsWithRunningProcesses();

}  // namespace zorvi::platform
