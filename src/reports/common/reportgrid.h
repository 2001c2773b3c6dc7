#pragma once

#include "reports/common/columns.h"

#include <QAbstractTableModel>

#include <functional>

class QTableView;
class QWidget;

namespace kavri::reports {

class RowSource;

// A grid's view of a report's rows: the report's columns (captions,
// alignment, the screen's formats and decimals) over its row source, which
// reads the pages of rows the view shows as it asks for them.
class ReportTableModel : public QAbstractTableModel {
    Q_OBJECT
public:
    explicit ReportTableModel(QList<Column> columns, QObject* parent = nullptr);

    const QList<Column>& reportColumns() const { return columns_; }
    // The rows shown; null shows none. The source is not owned.
    void setSource(RowSource* source);
    RowSource* source() const { return source_; }
    // Shows the rows `read` gives in place of those shown (reload).
    void reload(const std::function<RowSource*()>& read);
    // A value of a row, as stored; null outside the rows.
    QVariant value(int row, QStringView field) const;

    int rowCount(const QModelIndex& parent = {}) const override;
    int columnCount(const QModelIndex& parent = {}) const override;
    QVariant data(const QModelIndex& index, int role) const override;
    QVariant headerData(int section, Qt::Orientation orientation, int role) const override;

private:
    QList<Column> columns_;
    RowSource* source_ = nullptr;
};

// Shows in each grid the rows `read` gives it, in their order, in place of
// those it shows: none while `read` runs (the rows shown may be gone once it
// starts), nor when it throws.
void reload(const QList<ReportTableModel*>& grids, const std::function<QList<RowSource*>()>& read);

// A read-only grid of whole rows, one selected at a time, its columns as
// wide as the report gives them.
QTableView* reportGrid(ReportTableModel& model, QWidget* parent);

// Twips (1440 to the inch) as pixels at 96 dots per inch.
constexpr int pixels(int twips)
{
    return twips / 15;
}

} // namespace kavri::reports
