#include "reports/common/reportgrid.h"

#include "platform/db/dberror.h"
#include "reports/common/rowsource.h"

#include <QHeaderView>
#include <QStyle>
#include <QTableView>

#include <algorithm>

namespace kavri::reports {

namespace {

Qt::Alignment alignmentOf(ColumnAlign align)
{
    switch (align) {
    case ColumnAlign::Centre:
        return Qt::AlignCenter;
    case ColumnAlign::Right:
        return Qt::AlignRight | Qt::AlignVCenter;
    case ColumnAlign::Left:
        break;
    }
    return Qt::AlignLeft | Qt::AlignVCenter;
}

} // namespace

ReportTableModel::ReportTableModel(QList<Column> columns, QObject* parent)
    : QAbstractTableModel(parent), columns_(std::move(columns))
{
}

void ReportTableModel::setSource(RowSource* source)
{
    beginResetModel();
    source_ = source;
    endResetModel();
}

void ReportTableModel::reload(const std::function<RowSource*()>& read)
{
    reports::reload({this}, [&read] { return QList<RowSource*>{read()}; });
}

void reload(const QList<ReportTableModel*>& grids, const std::function<QList<RowSource*>()>& read)
{
    for (ReportTableModel* grid : grids)
        grid->setSource(nullptr);
    const QList<RowSource*> sources = read();
    for (int i = 0; i < grids.size(); ++i)
        grids[i]->setSource(sources.value(i));
}

QVariant ReportTableModel::value(int row, QStringView field) const
{
    if (!source_)
        return {};
    try {
        return source_->value(row, field);
    } catch (const db::DbError& e) {
        // A page that cannot be read (a lost server) shows empty cells; the
        // next command reads the rows again.
        qWarning("a report page could not be read: %s", e.what());
        return {};
    }
}

int ReportTableModel::rowCount(const QModelIndex& parent) const
{
    return parent.isValid() || !source_ ? 0 : source_->count();
}

int ReportTableModel::columnCount(const QModelIndex& parent) const
{
    return parent.isValid() ? 0 : int(columns_.size());
}

QVariant ReportTableModel::data(const QModelIndex& index, int role) const
{
    if (!index.isValid() || index.column() >= columns_.size())
        return {};
    const Column& c = columns_[index.column()];
    if (role == Qt::DisplayRole)
        return c.text(value(index.row(), c.field));
    if (role == Qt::TextAlignmentRole)
        return int(alignmentOf(c.align));
    return {};
}

QVariant ReportTableModel::headerData(int section, Qt::Orientation orientation, int role) const
{
    if (orientation != Qt::Horizontal || section < 0 || section >= columns_.size())
        return {};
    if (role == Qt::DisplayRole)
        return columns_[section].caption;
    if (role == Qt::TextAlignmentRole)
        return int(Qt::AlignLeft | Qt::AlignVCenter);
    return {};
}

QTableView* reportGrid(ReportTableModel& model, QWidget* parent)
{
    auto* grid = new QTableView(parent);
    grid->setModel(&model);
    grid->setEditTriggers(QAbstractItemView::NoEditTriggers);
    grid->setSelectionBehavior(QAbstractItemView::SelectRows);
    grid->setSelectionMode(QAbstractItemView::SingleSelection);
    grid->setWordWrap(false);
    grid->setTabKeyNavigation(false); // the arrows move in the grid; Tab goes on to the print and export buttons
    grid->verticalHeader()->hide();
    grid->verticalHeader()->setDefaultSectionSize(grid->fontMetrics().height() + 4);
    // Each column at its width, or as wide as its heading where that is wider:
    // a heading is never cut.
    const QHeaderView* header = grid->horizontalHeader();
    const int margins = 2 * grid->style()->pixelMetric(QStyle::PM_HeaderMargin, nullptr, header) + 4;
    const QList<Column>& columns = model.reportColumns();
    for (int i = 0; i < columns.size(); ++i)
        grid->setColumnWidth(i, std::max(pixels(columns[i].width),
                                         header->fontMetrics().horizontalAdvance(columns[i].caption) + margins));
    return grid;
}

} // namespace kavri::reports
