#pragma once
// What the launcher says when something goes wrong, for the terminal, the log and the status
// window: the list, the entry, and a reason the user can act on.

#include <string>

#include "platform/file_io.h"
#include "platform/process.h"
#include "platform/program_wait.h"

namespace zorvi::launcher {

// "<list>: cannot be read: <reason>".
std::string UnreadableListText(const std::string& listPath, const platform::ReadCheck& check);

// The reason a start failed, short enough for the status window: "there is no program at that
// path", "its folder /x does not exist"...
std::string StartFailureReason(const platform::ProcessStart& start,
                               const platform::StartResult& result, char separator);

// "<list>, entry [<name>]: cannot start "<program>": <reason> (<the system's words>)".
std::string StartFailureText(const std::string& listPath, const std::string& sectionName,
                             const platform::ProcessStart& start,
                             const platform::StartResult& result, char separator);

// The status line shown for the entry's pause after a failed start.
std::string StartFailureStatus(const std::string& sectionName, const platform::ProcessStart& start,
                               const platform::StartResult& result, char separator);

// How a program that was waited for ended: "ended with exit code 3", "was ended by signal 9".
std::string ProgramEndWords(const platform::WaitEnd& end);

// Whether the end is one that a user waiting for it would take as a failure.
bool EndedBadly(const platform::WaitEnd& end);

}  // namespace zorvi::launcher
