#include "platform/file_system_style.h"

namespace zorvi::platform {

char PathSeparator() { return '/'; }

const char* ProgramFileFilter() { return "All files|*|Programs|<executable>"; }

}  // namespace zorvi::platform
