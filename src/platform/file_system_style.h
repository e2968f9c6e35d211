#pragma once
// How the system spells paths and tells programs from other files, for the editor's dialogs.

namespace zorvi::platform {

// The character between folders: '\\' on Windows, '/' elsewhere.
char PathSeparator();

// The file dialog's filter for choosing a program, as pairs of description and pattern:
// "Programs (*.exe)|*.exe|All files|*.*" on Windows. Elsewhere programs carry no extension, so
// all files come first and programs are a filter entry with the pattern kExecutableFilesPattern.
const char* ProgramFileFilter();

// A filter pattern that stands for the files the user may run, rather than for names.
inline constexpr const char* kExecutableFilesPattern = "<executable>";

}  // namespace zorvi::platform
