#pragma once
// For a file dialog's "Programs" filter: folders and the files that the user may run, nothing else.
// Programs on Linux carry no extension that a name pattern could pick them by.

#include <QSortFilterProxyModel>

namespace zorvi::editor::qt {

class ExecutableFilter : public QSortFilterProxyModel {
public:
    using QSortFilterProxyModel::QSortFilterProxyModel;
    void SetActive(bool active);

protected:
    bool filterAcceptsRow(int sourceRow, const QModelIndex& sourceParent) const override;

private:
    bool active_ = false;
};

}  // namespace zorvi::editor::qt
