/*
 * Takes the program's arguments from argv, starting at index 1 to skip its name, either as one
 * text or as a list; rawTail stays unset here.
 */
#include "platform/command_tail.h"

namespace zorvi::platform {

std::string CommandTail(int argc, char** argv) {
    std::string tail;
    for (int i = 1; i < argc; ++i) {
        if (i > 1) tail.push_back(' ');
        tail.append(argv[i]);
    }
    return tail;
}

ProgramArguments ProgramArgumentsOf(int argc, char** argv) {
    ProgramArguments given;
    for (int i = 1; i < argc; ++i) given.arguments.emplace_back(argv[i]);
    return given;
}

}  // namespace zorvi::platform
