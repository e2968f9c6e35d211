#pragma once
// Text from a launch list made safe to write to a terminal or a log line.

#include <string>
#include <string_view>

namespace zorvi::platform {

// The text with every byte that a terminal could take as a command written out as "\xHH" (two
// lower-case hex digits): the C0 controls, ESC and DEL, the C1 controls U+0080..U+009F, and any
// byte that is not part of a well-formed UTF-8 character (a lone 0x9B is CSI to an 8-bit terminal).
// Printable ASCII and well-formed UTF-8 pass unchanged; a backslash is not doubled.
std::string PrintableText(std::string_view text);

}  // namespace zorvi::platform
