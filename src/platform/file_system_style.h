#pragma once
// How the system spells paths and tells programs from other files, for the editor's dialogs.

#include <string>

namespace zorvi::platform {

// The character between folders: '\\' on Windows, '/' elsewhere.
char PathSeparator();

// Whether two paths name the same file as the file system compares names: exactly on Linux, with
// letter case ignored on Windows. Neither is resolved: other spellings of one file differ.
bool SamePath(const std::string& a, const std::string& b);

// The one spelling of an absolute path that every other spelling of the same file shares: links
// followed, "." and ".." and doubled separators gone (Linux: realpath); the full path with every
// folder's long name (Windows: GetFullPathNameW and GetLongPathNameW). Of a path whose file is
// missing, the folder is resolved and the name kept; a path that cannot be resolved at all comes
// back as it was given.
std::string CanonicalPath(const std::string& path);

// The file dialog's filter for choosing a program, as pairs of description and pattern:
// "Programs (*.exe)|*.exe|All files|*.*" on Windows. Elsewhere programs carry no extension, so
// all files come first and programs are a filter entry with the pattern kExecutableFilesPattern.
const char* ProgramFileFilter();

// A filter pattern that stands for the files the user may run, rather than for names.
inline constexpr const char* kExecutableFilesPattern = "<executable>";

}  // namespace zorvi::platform
