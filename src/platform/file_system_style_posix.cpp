#include "platform/file_system_style.h"

namespace zorvi::platform {

char PathSeparator() { return '/'; }

bool SamePath(const std::string& a, const std::string& b) { return a == b; }

const char* ProgramFileFilter() { return "All files|*|Programs|<executable>"; }

}  // namespace zorvi::platform
