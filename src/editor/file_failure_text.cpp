#include "editor/file_failure_text.h"

namespace zorvi::editor {
namespace {

using platform::FileErrorKind;

const char* Reason(FileErrorKind kind) {
    switch (kind) {
        case FileErrorKind::IsFolder: return "a folder has that name.";
        case FileErrorKind::ReadOnly:
        case FileErrorKind::AccessDenied:
            return "the file is read-only or you may not write to its folder.";
        case FileErrorKind::DiskFull: return "the disk is full.";
        case FileErrorKind::FolderMissing: return "its folder does not exist.";
        case FileErrorKind::None:
        case FileErrorKind::Other: break;
    }
    return "the system refused it.";
}

}  // namespace

std::string FileFailureText(const std::string& what, const std::string& path, char separator,
                            platform::FileErrorKind kind, const std::string& details) {
    const std::size_t cut = path.find_last_of(std::string(1, separator) + "/");
    const std::string name = cut == std::string::npos ? path : path.substr(cut + 1);
    std::string text = what + " \"" + name + "\": " + Reason(kind);
    if (!details.empty()) text += "\n\nDetails: " + details;
    return text;
}

}  // namespace zorvi::editor
