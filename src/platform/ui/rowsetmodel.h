#pragma once

#include "platform/db/pagedrows.h"
#include "platform/db/rowset.h"

#include <QAbstractTableModel>

class QTableView;

#include <functional>

namespace kavri {

// One column of a grid over rows: which column of the rows it shows, its
// caption, and how its values read.
struct GridColumn {
    QString column;
    QString caption;
    QString numberFormat; // e.g. "#,##0.00;(#,##0.00)"; empty for text
    QString dateFormat;   // e.g. "dd-MM-yy" for ISO dates; empty for text
    bool editable = false;
    bool hidden = false;
    // Overrides the text shown, from the stored value.
    std::function<QString(const QVariant&)> display;
    // Where the values stand in their cells; none given: numbers to the
    // right, other values to the left.
    Qt::Alignment alignment = {};
    // The column's width in twips as drawn (15 to a pixel); 0: the view's own.
    int widthTwips = 0;
};

// A grid column drawn at a width in twips, with its alignment and its number
// or date format (the find windows' and pickers' columns).
GridColumn sizedColumn(const QString& name, const QString& caption, int twips, Qt::Alignment align = Qt::AlignLeft,
                       const QString& number = {}, const QString& date = {});

// Gives a view's columns the widths their grid columns are drawn with.
void applyColumnWidths(QTableView* view, const QList<GridColumn>& columns);

// How a grid column shows a stored value, and where it stands in its cell.
QString gridText(const GridColumn& column, const QVariant& value);
Qt::Alignment gridAlignment(const GridColumn& column);

// A grid's view of a RowSet. Edits go into the rows, which remember them
// until Db::writeBack writes them in one batch.
class RowSetTableModel : public QAbstractTableModel {
    Q_OBJECT
public:
    explicit RowSetTableModel(QObject* parent = nullptr) : QAbstractTableModel(parent) {}

    void setColumns(QList<GridColumn> columns);
    const QList<GridColumn>& gridColumns() const { return columns_; }
    void setRows(db::RowSet rows);
    db::RowSet& rows() { return rows_; }
    // Tells the views that the values of one row changed in the rows.
    void rowChanged(int row);

    int rowCount(const QModelIndex& parent = {}) const override;
    int columnCount(const QModelIndex& parent = {}) const override;
    QVariant data(const QModelIndex& index, int role) const override;
    bool setData(const QModelIndex& index, const QVariant& value, int role) override;
    QVariant headerData(int section, Qt::Orientation orientation, int role) const override;
    Qt::ItemFlags flags(const QModelIndex& index) const override;

    QString text(int row, int column) const;

private:
    QList<GridColumn> columns_;
    db::RowSet rows_;
};

} // namespace kavri

namespace kavri {

// A read-only grid's view of rows read a page at a time (a list of a year's
// documents): it asks for the rows it shows, so opening it reads one page.
class PagedTableModel : public QAbstractTableModel {
    Q_OBJECT
public:
    explicit PagedTableModel(QObject* parent = nullptr) : QAbstractTableModel(parent) {}

    void setColumns(QList<GridColumn> columns);
    // The rows shown; null shows none. The rows are not owned.
    void setRows(db::PagedRows* rows);
    db::PagedRows* rows() const { return rows_; }
    // A stored value of a row; null outside the rows.
    QVariant value(int row, QStringView column) const;

    int rowCount(const QModelIndex& parent = {}) const override;
    int columnCount(const QModelIndex& parent = {}) const override;
    QVariant data(const QModelIndex& index, int role) const override;
    QVariant headerData(int section, Qt::Orientation orientation, int role) const override;

private:
    QList<GridColumn> columns_;
    db::PagedRows* rows_ = nullptr;
};

} // namespace kavri
