#pragma once
// Messages with parts that change: a language file's text names them %1, %2... in the order the
// message gives them, so that a translation may put them where its words need them.

#include <string>
#include <string_view>
#include <vector>

namespace zorvi::editor {

// text with each %n replaced by the n-th of parts (from 1); a %n without its part, and any other
// %, stay as they are. Parts are put in once: a % inside a part is not read again.
std::string FilledIn(std::string_view text, const std::vector<std::string>& parts);

}  // namespace zorvi::editor
