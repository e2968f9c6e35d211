#pragma once
// Access keys for the captions of a dialog whose texts come from tables and language files, which
// mark none: each caption gets a letter that no other caption of the dialog has.

#include <string>
#include <vector>

namespace zorvi::editor {

// Marks with "&" a letter or digit of each caption that has no mark yet: the first one that begins
// a word and is not taken, else the first one not taken (letter case aside); a caption without a
// free one stays unmarked. Marks that captions bring ("&Datei") are kept and taken first; "&&"
// stands for one "&" and marks nothing.
void MarkAccessKeys(const std::vector<std::string*>& captions);

}  // namespace zorvi::editor
