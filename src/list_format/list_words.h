#pragma once
// The words of `window` and `priority` and the portable values they stand for.

#include <string_view>

#include "platform/process.h"

namespace zorvi::list_format {

// Compared exactly, with case: a word that is not in the table ("Max", "max ", "") counts as
// "norm".
platform::WindowState WindowStateFor(std::string_view windowWord);
platform::Priority PriorityFor(std::string_view priorityWord);
// "none", "window", "exit"; any other word counts as "none".
platform::ProgramWait ProgramWaitFor(std::string_view waitWord);

// The word that a list holds for each value.
std::string_view WindowWordFor(platform::WindowState state);
std::string_view PriorityWordFor(platform::Priority priority);
std::string_view WaitWordFor(platform::ProgramWait wait);

}  // namespace zorvi::list_format
