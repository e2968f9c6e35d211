/*
 * Reports Windows at once, without asking the system anything.
 */
#include "platform/desktop_session.h"

namespace zorvi::platform {

DesktopSession CurrentDesktopSession() { return {.kind = SessionKind::Windows}; }

}  // namespace zorvi::platform
