#pragma once
// The processes of a started program: its own and those it started. The launcher starts each
// program in a session of its own, so they are the processes of that session, also once a child
// has outlived its parent; a process that leaves the session is found through its parents, and,
// once its parent has ended, because it was seen as one of the program's before (each look at
// the processes remembers them, by process id and start time).
//
// Whether the program's own process runs is the owner of started programs' to say
// (started_programs_posix.h); the rest is read from /proc. The owner also tells the program's
// process by its start time, and whether a later program has its id, so that neither a process
// given the program's id after its end nor that process's session is taken for the program's.

#include <cstddef>
#include <string>
#include <unordered_set>
#include <utility>
#include <vector>

#include "platform/started_programs_posix.h"

namespace zorvi::platform {

bool BelongsToProgram(long pid, const ProgramIdentity& program);

// Whether the program or one of its processes still runs. A program that has ended but is not
// collected yet counts as ended.
bool ProgramOrItsChildrenRun(const ProgramIdentity& program);

// Of these programs, the places in the list of those of which no process runs any more, neither
// the program nor a process of its session nor one remembered as its. One look at every process
// serves them all. None when nothing can be known.
std::unordered_set<std::size_t> WhichEnded(const std::vector<ProgramIdentity>& programs);

// The names (without folders) of the files that the program's running processes run: each one's
// executable and, for a script, the script's own name. Empty when /proc cannot be read.
std::vector<std::string> ProgramFileNames(const ProgramIdentity& program);

// The program's running processes, each with its start in clock ticks since boot; none when /proc
// cannot be read.
std::vector<std::pair<long, unsigned long long>> RunningFamily(const ProgramIdentity& program);

// The same of programs known by their ids alone, as the owner knows the latest program started
// with each (StartedPrograms::Identity).
bool BelongsToProgram(long pid, long programId);
bool ProgramOrItsChildrenRun(long programId);
std::unordered_set<long> EndedPrograms(const std::vector<long>& programIds);

}  // namespace zorvi::platform
