/*
 * Narrows a file system model's rows to folders and runnable files while switched on, and lets
 * every row through otherwise.
 */
#include "editor/qt/executable_filter.h"

#include <QFileInfo>
#include <QFileSystemModel>

namespace zorvi::editor::qt {

void ExecutableFilter::SetActive(bool active) {
    if (active_ == active) return;
    active_ = active;
    invalidateFilter();
}

bool ExecutableFilter::filterAcceptsRow(int sourceRow, const QModelIndex& sourceParent) const {
    if (!active_) return true;
    const auto* files = qobject_cast<const QFileSystemModel*>(sourceModel());
    // Any other source model offers no file details to test, so nothing is hidden.
    if (!files) return true;
    const QModelIndex index = files->index(sourceRow, 0, sourceParent);
    if (files->isDir(index)) return true;
    const QFileInfo info = files->fileInfo(index);
    return info.isFile() && info.isExecutable();
}

}  // namespace zorvi::editor::qt
