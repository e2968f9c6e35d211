/*
 * Compares two records by name and entry values; StoredName, Next and Deleted are left out, so
 * neither place nor deletion counts.
 */
#include "editor/section.h"

namespace zorvi::editor {

bool SameValues(const TSection& a, const TSection& b) {
    return a.Name == b.Name && a.Disabled == b.Disabled && a.Program == b.Program && a.Dir == b.Dir &&
           a.Params == b.Params && a.PauseBefore == b.PauseBefore && a.PauseAfter == b.PauseAfter &&
           a.Priority == b.Priority && a.Window == b.Window && a.FreeMem == b.FreeMem;
}

}  // namespace zorvi::editor
