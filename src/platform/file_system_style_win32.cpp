#include "platform/file_system_style.h"

#include <windows.h>

namespace zorvi::platform {

char PathSeparator() { return '\\'; }

bool SamePath(const std::string& a, const std::string& b) {
    return CompareStringA(LOCALE_INVARIANT, NORM_IGNORECASE, a.c_str(), -1, b.c_str(), -1) ==
           CSTR_EQUAL;
}

const char* ProgramFileFilter() { return "Programs (*.exe)|*.exe|All files|*.*"; }

}  // namespace zorvi::platform
