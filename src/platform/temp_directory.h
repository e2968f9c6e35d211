#pragma once
// The folder for short-lived files that another program picks up, such as the editor's test lists.

#include <string>

namespace zorvi::platform {

// Windows: the folder that "TEMP" names, else "C:". Elsewhere: $TEMP, else $TMPDIR, else /tmp.
// A variable that is set but empty counts as not set. The text is returned as the variable holds
// it, a separator at its end included.
std::string TemporaryDirectory();

// The folder to put a file in that another program of this user then opens by name: folder itself,
// unless other users may replace what it holds. On Linux that is a folder that others may write to
// without the sticky bit; then the user's runtime folder ($XDG_RUNTIME_DIR, when it is the user's
// own and closed to others), else a folder of the user's own, ~/.cache/zorvi, made with mode 0700.
// When neither can be had, folder itself. Windows: folder itself (the temporary folder is the
// user's own).
std::string FolderClosedToOthers(const std::string& folder);

}  // namespace zorvi::platform
