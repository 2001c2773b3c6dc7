#include "documents/common/window/gridlinesmodel.h"

namespace kavri::documents {

int GridLinesModel::columnCount(const QModelIndex& parent) const
{
    return parent.isValid() ? 0 : int(gridColumns().size());
}

QVariant GridLinesModel::headerData(int section, Qt::Orientation orientation, int role) const
{
    if (orientation == Qt::Horizontal && role == Qt::DisplayRole)
        return gridColumns().value(section).caption;
    return QAbstractTableModel::headerData(section, orientation, role);
}

Qt::ItemFlags GridLinesModel::flags(const QModelIndex& index) const
{
    return QAbstractTableModel::flags(index) | Qt::ItemIsEditable;
}

void GridLinesModel::reset()
{
    beginResetModel();
    endResetModel();
}

void GridLinesModel::rowChanged(int row)
{
    emit dataChanged(index(row, 0), index(row, columnCount() - 1));
}

} // namespace kavri::documents
