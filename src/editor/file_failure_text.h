#pragma once
// What the user reads when a list could not be written: what happened, in words they can act on,
// then the system's own text for the details.

#include <string>

#include "editor/editor_texts.h"
#include "platform/file_io.h"

namespace zorvi::editor {

// "<what> \"<file name>\": <reason>\n\nDetails: <system text>", where the file name is the last
// part of path (after separator or "/").
std::string FileFailureText(const std::string& what, const std::string& path, char separator,
                            platform::FileErrorKind kind, const std::string& details);
// The same in the words of a language file.
std::string FileFailureText(const FileFailureWords& words, const std::string& what,
                            const std::string& path, char separator, platform::FileErrorKind kind,
                            const std::string& details);

}  // namespace zorvi::editor
