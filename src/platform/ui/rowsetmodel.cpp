/*
 * Two table models put database rows into Qt views through a shared list of column descriptions.
 * The views pull everything: they ask for counts, then for each cell's data, and the model looks
 * up the column by position and the value by that column's name in the rows. gridText and
 * gridAlignment turn the stored value into what is drawn, so both models show a column alike. The
 * first model holds its rows and writes edits into them; the second reads through a pointer and
 * takes no edits.
 */
#include "platform/ui/rowsetmodel.h"

#include <QTableView>

#include "platform/db/dberror.h"
#include "platform/db/dialect.h"
#include "platform/core/format.h"

namespace kavri {

void RowSetTableModel::setColumns(QList<GridColumn> columns)
{
    // The row and column counts come straight from the members, so the swap has to lie between
    // begin and end; otherwise views would keep indexes into the old layout.
    beginResetModel();
    columns_ = std::move(columns);
    endResetModel();
}

void RowSetTableModel::setRows(db::RowSet rows)
{
    beginResetModel();
    rows_ = std::move(rows);
    endResetModel();
}

// Needed after a change made directly through rows(), which sends no signal of its own.
void RowSetTableModel::rowChanged(int row)
{
    emit dataChanged(index(row, 0), index(row, columnCount() - 1));
}

int RowSetTableModel::rowCount(const QModelIndex& parent) const
{
    return parent.isValid() || !rows_.isOpen() ? 0 : rows_.count();
}

int RowSetTableModel::columnCount(const QModelIndex& parent) const
{
    return parent.isValid() ? 0 : int(columns_.size());
}

QString gridText(const GridColumn& c, const QVariant& v)
{
    // Comes before the null test, so a display function also receives null values and must cope
    // with them.
    if (c.display)
        return c.display(v);
    // Without this a null in a number column would convert to 0 and be shown as a number.
    if (v.isNull())
        return {};
    if (!c.numberFormat.isEmpty())
        return fmt::number(v.toDouble(), c.numberFormat);
    if (!c.dateFormat.isEmpty())
        return fmt::date(db::sql::dateFrom(v), c.dateFormat);
    return v.toString();
}

Qt::Alignment gridAlignment(const GridColumn& c)
{
    if (c.alignment != Qt::Alignment())
        return c.alignment | Qt::AlignVCenter;
    return (c.numberFormat.isEmpty() ? Qt::AlignLeft : Qt::AlignRight) | Qt::AlignVCenter;
}

QString RowSetTableModel::text(int row, int column) const
{
    const GridColumn& c = columns_[column];
    return gridText(c, rows_.value(row, c.column));
}

QVariant RowSetTableModel::data(const QModelIndex& index, int role) const
{
    if (!index.isValid())
        return {};
    const GridColumn& c = columns_[index.column()];
    switch (role) {
    case Qt::DisplayRole:
        return text(index.row(), index.column());
    case Qt::EditRole:
        // The stored value, not the formatted text, so that an editor starts from the full value.
        return rows_.value(index.row(), c.column);
    case Qt::TextAlignmentRole:
        return int(gridAlignment(c));
    default:
        return {};
    }
}

bool RowSetTableModel::setData(const QModelIndex& index, const QVariant& value, int role)
{
    if (!index.isValid() || role != Qt::EditRole || !columns_[index.column()].editable)
        return false;
    rows_.setValue(index.row(), columns_[index.column()].column, value);
    // Announces this cell only; if other cells of the row change with it, the caller follows with
    // rowChanged.
    emit dataChanged(index, index);
    return true;
}

QVariant RowSetTableModel::headerData(int section, Qt::Orientation orientation, int role) const
{
    if (orientation == Qt::Horizontal && role == Qt::DisplayRole && section < columns_.size())
        return columns_[section].caption;
    return QAbstractTableModel::headerData(section, orientation, role);
}

Qt::ItemFlags RowSetTableModel::flags(const QModelIndex& index) const
{
    Qt::ItemFlags f = QAbstractTableModel::flags(index);
    if (index.isValid() && columns_[index.column()].editable)
        f |= Qt::ItemIsEditable;
    return f;
}

GridColumn sizedColumn(const QString& name, const QString& caption, int twips, Qt::Alignment align,
                       const QString& number, const QString& date)
{
    GridColumn c;
    c.column = name;
    c.caption = caption;
    c.widthTwips = twips;
    // The default, AlignLeft, is not empty, so gridAlignment takes it as given: a number column
    // built here stands right only if the caller passes AlignRight.
    c.alignment = align;
    c.numberFormat = number;
    c.dateFormat = date;
    return c;
}

void applyColumnWidths(QTableView* view, const QList<GridColumn>& columns)
{
    for (int i = 0; i < columns.size(); ++i)
        if (columns[i].widthTwips > 0)
            view->setColumnWidth(i, columns[i].widthTwips / 15);
}

void PagedTableModel::setColumns(QList<GridColumn> columns)
{
    beginResetModel();
    columns_ = std::move(columns);
    endResetModel();
}

void PagedTableModel::setRows(db::PagedRows* rows)
{
    beginResetModel();
    // The pointer is used on every later call, so the rows must live until another setRows
    // replaces them.
    rows_ = rows;
    endResetModel();
}

QVariant PagedTableModel::value(int row, QStringView column) const
{
    if (!rows_)
        return {};
    // Views call this through data while painting, and an exception must not pass through Qt's
    // event handling.
    try {
        return rows_->value(row, column);
    } catch (const db::DbError& e) {
        // A page that cannot be read (a lost server) shows empty cells; the
        // next search reads the rows again.
        qWarning("a page of a list could not be read: %s", e.what());
        return {};
    }
}

int PagedTableModel::rowCount(const QModelIndex& parent) const
{
    return parent.isValid() || !rows_ ? 0 : rows_->count();
}

int PagedTableModel::columnCount(const QModelIndex& parent) const
{
    return parent.isValid() ? 0 : int(columns_.size());
}

QVariant PagedTableModel::data(const QModelIndex& index, int role) const
{
    if (!index.isValid() || index.column() >= columns_.size())
        return {};
    const GridColumn& c = columns_[index.column()];
    if (role == Qt::DisplayRole)
        return gridText(c, value(index.row(), c.column));
    if (role == Qt::TextAlignmentRole)
        return int(gridAlignment(c));
    return {};
}

QVariant PagedTableModel::headerData(int section, Qt::Orientation orientation, int role) const
{
    if (orientation == Qt::Horizontal && role == Qt::DisplayRole && section < columns_.size())
        return columns_[section].caption;
    return QAbstractTableModel::headerData(section, orientation, role);
}

} // namespace kavri
