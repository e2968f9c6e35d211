/*
 * Builds the message for a failed write from the file's name, a reason chosen by error kind, and
 * the system's details. The shorter overload supplies the English words and leaves the work to the
 * other.
 */
#include "editor/file_failure_text.h"

namespace zorvi::editor {
namespace {

using platform::FileErrorKind;

// The result refers into words, so it must not outlive them.
const std::string& Reason(FileErrorKind kind, const FileFailureWords& words) {
    switch (kind) {
        case FileErrorKind::IsFolder: return words.IsFolder;
        case FileErrorKind::ReadOnly:
        case FileErrorKind::AccessDenied: return words.NoAccess;
        case FileErrorKind::DiskFull: return words.DiskFull;
        case FileErrorKind::FolderMissing: return words.FolderMissing;
        // Kinds without words of their own get Refused.
        case FileErrorKind::None:
        case FileErrorKind::Other: break;
    }
    return words.Refused;
}

}  // namespace

std::string FileFailureText(const std::string& what, const std::string& path, char separator,
                            platform::FileErrorKind kind, const std::string& details) {
    return FileFailureText(FileFailureWords{}, what, path, separator, kind, details);
}

std::string FileFailureText(const FileFailureWords& words, const std::string& what,
                            const std::string& path, char separator, platform::FileErrorKind kind,
                            const std::string& details) {
    const std::size_t cut = path.find_last_of(std::string(1, separator) + "/");
    // For "/tmp/a.zrv" cut is 4 and the name "a.zrv"; a path without a separator is used whole.
    const std::string name = cut == std::string::npos ? path : path.substr(cut + 1);
    std::string text = what + " \"" + name + "\": " + Reason(kind, words);
    // Without details the label is left out too.
    if (!details.empty()) text += "\n\n" + words.Details + " " + details;
    return text;
}

}  // namespace zorvi::editor
