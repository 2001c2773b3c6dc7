#include "reports/common/reportgrid.h"

#include "platform/db/dberror.h"
#include "reports/common/rowsource.h"

#include <QHeaderView>
#include <QScrollBar>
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

// The widest figure a report's cell shows whole: an amount or a quantity
// of up to 99,999,999.99 in the column's format, a date, or the column's own
// words (an empty cost's note, a flag's yes). A code, a number or a text
// needs its heading.
QString widestText(const Column& c)
{
    switch (c.kind) {
    case ColumnKind::Amount: {
        const QString figure = c.text(99999999.99);
        return c.emptyText.size() > figure.size() ? c.emptyText : figure;
    }
    case ColumnKind::Date:
        return c.text(QStringLiteral("2026-12-28"));
    case ColumnKind::YesNo:
        return c.yesText.size() > c.noText.size() ? c.yesText : c.noText;
    case ColumnKind::Number:
    case ColumnKind::Text:
        break;
    }
    return {};
}

// A grid of a report's rows whose columns fit it: each column at the width
// the report gives it, or as wide as its heading or its widest figure where
// that is wider; where the grid is narrower than the columns, those with
// width to spare give it up in proportion, down to what their heading and
// their widest figure need, so that every column shows whole without a
// scroll to the right. A grid wide enough keeps those widths.
class ReportGridView : public QTableView {
public:
    using QTableView::QTableView;

    void setModel(QAbstractItemModel* model) override
    {
        QTableView::setModel(model);
        designed_.clear();
        least_.clear();
        const QHeaderView* header = horizontalHeader();
        const int headerMargins = 2 * style()->pixelMetric(QStyle::PM_HeaderMargin, nullptr, header) + 4;
        const int cellMargins = 2 * (style()->pixelMetric(QStyle::PM_FocusFrameHMargin, nullptr, this) + 1) + 2;
        for (const Column& c : static_cast<ReportTableModel*>(model)->reportColumns()) {
            const int heading = header->fontMetrics().horizontalAdvance(c.caption) + headerMargins;
            const int figure = fontMetrics().horizontalAdvance(widestText(c)) + cellMargins;
            least_ << std::max(heading, figure);
            designed_ << std::max(pixels(c.width), least_.last());
        }
        fitColumns();
    }

protected:
    void resizeEvent(QResizeEvent* event) override
    {
        QTableView::resizeEvent(event);
        fitColumns();
    }

private:
    // The columns' widths in the room the grid has, the vertical scroll bar's
    // kept for when the rows outgrow the grid.
    void fitColumns()
    {
        const int room = maximumViewportSize().width() - verticalScrollBar()->sizeHint().width();
        int wanted = 0;
        int spare = 0;
        for (int i = 0; i < designed_.size(); ++i) {
            wanted += designed_[i];
            spare += std::max(0, designed_[i] - least_[i]);
        }
        const int over = std::clamp(wanted - room, 0, spare);
        int given = 0; // the width given up so far, rounded as it goes
        int spareBefore = 0;
        for (int i = 0; i < designed_.size(); ++i) {
            const int own = std::max(0, designed_[i] - least_[i]);
            spareBefore += own;
            const int upTo = spare > 0 ? int(qint64(over) * spareBefore / spare) : 0;
            setColumnWidth(i, designed_[i] - (upTo - given));
            given = upTo;
        }
    }

    QList<int> designed_; // the report's width, or the least where wider
    QList<int> least_;    // what the heading and the widest figure need
};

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
    auto* grid = new ReportGridView(parent);
    grid->setEditTriggers(QAbstractItemView::NoEditTriggers);
    grid->setSelectionBehavior(QAbstractItemView::SelectRows);
    grid->setSelectionMode(QAbstractItemView::SingleSelection);
    grid->setWordWrap(false);
    grid->setTabKeyNavigation(false); // the arrows move in the grid; Tab goes on to the print and export buttons
    grid->verticalHeader()->hide();
    grid->verticalHeader()->setDefaultSectionSize(grid->fontMetrics().height() + 4);
    // The headings stay in the type their widths are measured in: a heading
    // over a selected row is not drawn bold, which would cut it.
    grid->horizontalHeader()->setHighlightSections(false);
    grid->setModel(&model); // its columns fitted, headings never cut
    return grid;
}

} // namespace kavri::reports
