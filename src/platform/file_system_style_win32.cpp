#include "platform/file_system_style.h"

namespace zorvi::platform {

char PathSeparator() { return '\\'; }

const char* ProgramFileFilter() { return "Programs (*.exe)|*.exe|All files|*.*"; }

}  // namespace zorvi::platform
