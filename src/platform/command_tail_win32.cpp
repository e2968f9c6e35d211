#include "platform/command_tail.h"

#include <windows.h>

namespace zorvi::platform {

std::string CommandTail(int, char**) {
    // The C runtime's argv has lost the quotation marks and the blanks between arguments, both of
    // which belong to the tail, so it is cut from the raw command line instead.
    const char* p = GetCommandLineA();
    if (*p == '"') {
        ++p;
        while (*p != '\0' && *p != '"') ++p;
        if (*p == '"') ++p;
    } else {
        while (*p != '\0' && *p != ' ' && *p != '\t') ++p;
    }
    while (*p == ' ' || *p == '\t') ++p;
    return p;
}

ProgramArguments ProgramArgumentsOf(int argc, char** argv) {
    ProgramArguments given;
    given.rawTail = CommandTail(argc, argv);
    return given;
}

}  // namespace zorvi::platform
