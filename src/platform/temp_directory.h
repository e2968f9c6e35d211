#pragma once
// The folder for short-lived files that another program picks up, such as the editor's test lists.

#include <string>

namespace zorvi::platform {

// Windows: the folder that "TEMP" names, else "C:". Elsewhere: $TEMP, else $TMPDIR, else /tmp.
// A variable that is set but empty counts as not set. The text is returned as the variable holds
// it, a separator at its end included.
std::string TemporaryDirectory();

}  // namespace zorvi::platform
