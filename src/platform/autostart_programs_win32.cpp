#include "platform/autostart_programs.h"

namespace zorvi::platform {

// Reading the Run keys and the Startup folders comes with the editor's import.
autostart::AutostartScan AutostartPrograms() { return {}; }

}  // namespace zorvi::platform
