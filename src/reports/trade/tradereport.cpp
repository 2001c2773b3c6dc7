/*
 * Gives the four trade views one public face. The constructor has partOf pick a part for the side
 * and view, and the later calls pass to that part, to the names and columns it holds or to its
 * reader. Rows and totals come from show, so it runs before they are read; until then printRows
 * hands back an empty set.
 */
#include "reports/trade/tradereport.h"

#include "reports/trade/tradeparts.h"

#include <algorithm>

namespace kavri::reports {

namespace {

// Item leaves the switch for the last return, so a view value without a case of its own also gets
// the item part.
std::unique_ptr<TradePart> partOf(const TradeReader& reader)
{
    switch (reader.view) {
    case TradeView::Summary: return tradeSummary(reader);
    case TradeView::Register: return tradeRegister(reader);
    case TradeView::Party: return tradeParties(reader);
    case TradeView::Item: break;
    }
    return tradeItems(reader);
}

} // namespace

TradeReport::TradeReport(db::Db& db, const shell::AppState& state, TradeSide side, TradeView view)
    : part_(partOf(TradeReader(db, state, trade(side), view)))
{
}

// Defined here because the header only declares TradePart, and unique_ptr needs the whole type to
// delete it. A moved-from report has no part left and can only be destroyed or assigned over.
TradeReport::TradeReport(TradeReport&&) noexcept = default;
TradeReport::~TradeReport() = default;

const Trade& TradeReport::side() const
{
    return part_->reader().trade;
}

TradeView TradeReport::view() const
{
    return part_->reader().view;
}

QString TradeReport::windowName(TradeSide side, TradeView view)
{
    // Indexed by the value of TradeView, so the order must follow the enum: a sale by Party gives
    // "SaleReportParty", and the summary adds nothing.
    static const QStringList views = {QString(), QStringLiteral("Register"), QStringLiteral("Party"), QStringLiteral("Item")};
    return (side == TradeSide::Sale ? QStringLiteral("SaleReport") : QStringLiteral("PurchaseReport"))
           + views[static_cast<int>(view)];
}

QString TradeReport::caption() const
{
    return part_->names().caption;
}

QList<Filter> TradeReport::filters() const
{
    return part_->reader().filters();
}

const QList<Column>& TradeReport::columns() const
{
    return part_->columns().grid;
}

const QList<Column>& TradeReport::sheetColumns() const
{
    return part_->columns().sheet;
}

const QList<Column>& TradeReport::printColumns() const
{
    return part_->columns().print;
}

QString TradeReport::sheetTitle() const
{
    return part_->names().sheetTitle;
}

QString TradeReport::layoutName() const
{
    return part_->names().layoutName;
}

QString TradeReport::printTitle() const
{
    return part_->names().printTitle;
}

QList<TotalBox> TradeReport::totalBoxes() const
{
    QList<TotalBox> boxes = ListReport::totalBoxes();
    const auto boxed = [&boxes](const QString& field) {
        return std::any_of(boxes.begin(), boxes.end(), [&field](const TotalBox& b) { return b.field == field; });
    };
    // The test sees the boxes added so far, so a field never gets a second box. Names are set
    // last, to reach the base's boxes and the added ones alike.
    for (const Column& c : sheetColumns())
        if (c.total && !boxed(c.field))
            boxes << TotalBox{c.field};
    for (TotalBox& box : boxes)
        box.name = part_->boxName(box.field);
    return boxes;
}

void TradeReport::show(const Condition& filters)
{
    part_->show(filters, totalled());
}

bool TradeReport::shown() const
{
    return part_->shown();
}

RowSource& TradeReport::rows()
{
    return part_->rows();
}

double TradeReport::total(QStringView field) const
{
    return part_->total(field.toString());
}

db::RowSet TradeReport::printRows(Progress& progress)
{
    return part_->shown() ? part_->printRows(progress) : db::RowSet();
}

std::optional<PrintFeed> TradeReport::printFeed(Progress& progress)
{
    return part_->printFeed(progress);
}

report::RowBatches TradeReport::printBatches(int rowsPerRead) const
{
    if (const auto* list = dynamic_cast<const TradeList*>(part_.get()))
        return list->printBatches(rowsPerRead);
    // A part that is not a TradeList has no pages: the visitor is never called and the read
    // reports success.
    return [](const report::BatchVisit&) { return true; };
}

} // namespace kavri::reports
