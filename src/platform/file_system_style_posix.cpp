/*
 * Answers the path questions where '/' separates folders, leaving links, dots and doubled
 * separators to std::filesystem.
 */
#include "platform/file_system_style.h"

#include <filesystem>
#include <system_error>

namespace zorvi::platform {

char PathSeparator() { return '/'; }

bool SamePath(const std::string& a, const std::string& b) { return a == b; }

std::string CanonicalPath(const std::string& path) {
    std::error_code error;
    const std::filesystem::path resolved = std::filesystem::weakly_canonical(path, error);
    // An empty result counts as failure too, so the caller gets its own text back.
    if (error || resolved.empty()) return path;
    return resolved.string();
}

const char* ProgramFileFilter() { return "All files|*|Programs|<executable>"; }

}  // namespace zorvi::platform
