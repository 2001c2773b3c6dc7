/*
 * Applies grid edits to stock lines and tells the holder about them. A typed item code is looked
 * up in the application state's items and handed to pickItem, while other cells go through the
 * line rules of ItemDocument. Both ways end in lineChanged, which computes the line before it
 * calls changed. Removing a line and setting serials call changed without that step.
 */
#include "documents/common/model/stocklines.h"

#include "accounts/accountlookup.h"
#include "documents/common/model/itemdocument.h"
#include "inventory/itemlookup.h"
#include "shell/appstate.h"

namespace kavri::documents {

// The state is kept by reference, so it must outlive this object.
StockLines::StockLines(shell::AppState& state, ItemLines::Direction direction, Rate rate, ItemLines::Scope scope)
    : lines(direction, scope), state_(state), rate_(rate)
{
}

double StockLines::total() const
{
    return lines.sum(QStringLiteral("GrossAmt"));
}

QString StockLines::priceColumn() const
{
    return rate_ == Rate::Cost ? QStringLiteral("ValuationCost2") : QStringLiteral("PurchasePrice");
}

// Both lists are built on the first call and shared by all StockLines objects, so nothing that
// belongs to one object may go into them. Their order must agree with the column numbers of
// ItemDocument, because edits find a column by its position.
const QList<ItemGridColumn>& StockLines::gridColumns() const
{
    const QString amount = QStringLiteral("0.00;(0.00)");
    static const QList<ItemGridColumn> out = ItemDocument::limited({
        {QStringLiteral("           Item Code"), QStringLiteral("ItemCode"), {}, 1995, Qt::AlignCenter, false},
        {QStringLiteral("flowid"), QStringLiteral("FlowId"), {}, 1515, Qt::AlignLeft, true, false},
        {QStringLiteral("  Description"), QStringLiteral("ItemName"), {}, 5640, Qt::AlignLeft, false, true,
         ItemDocument::TextLength},
        {QStringLiteral("           Quantity"), QStringLiteral("StockOut"), amount, 1800, Qt::AlignCenter, false},
        {QStringLiteral("  Unit"), QStringLiteral("Unit"), {}, 600, Qt::AlignCenter, false, false},
        {QStringLiteral("               Rate"), QStringLiteral("Rate"), amount, 1800, Qt::AlignRight, false},
        {QStringLiteral("             Amount"), QStringLiteral("GrossAmt"), amount, 1995, Qt::AlignRight, false, false},
        {QStringLiteral("Disc %"), QStringLiteral("DiscRate"), {}, 705, Qt::AlignLeft, true, true, 0, ItemGridColumn::Entry::NumberOrEmpty},
        {QStringLiteral("  Discount"), QStringLiteral("DiscAmt"), amount, 1005, Qt::AlignLeft, true},
        {QStringLiteral("Value Excl. Tax"), QStringLiteral("ItemValue"), amount, 1305, Qt::AlignLeft, true, false},
        {QStringLiteral("                           Packing Detail"), QStringLiteral("Packing"), {}, 3795,
         Qt::AlignLeft, true, true, ItemDocument::TextLength},
    });
    // A copy of the other list with just the quantity bound to StockIn, so captions, widths and
    // limits stay the same for both directions.
    static const QList<ItemGridColumn> in = [&] {
        QList<ItemGridColumn> c = out;
        c[ItemDocument::QuantityCol].column = QStringLiteral("StockIn");
        return c;
    }();
    return lines.quantityColumn() == QLatin1String("StockIn") ? in : out;
}

// Only the shown cells open: the hidden discount and packing columns are
// never reached.
CellRefusal StockLines::canEdit(int row, int column) const
{
    if (gridColumns().value(column).hidden)
        return {true, std::nullopt};
    return ItemDocument::lineCellRefusal(lines, row, column);
}

bool StockLines::acceptEdit(int row, int column, const QString& text, std::optional<Failure>* message)
{
    if (column == ItemDocument::ItemCodeCol) {
        const int item = inventory::findItem(state_, text.trimmed());
        if (text.trimmed().isEmpty() || item < 0)
            return false;
        // The catalogue's own spelling of the code goes on the line, since the typed text may
        // differ from it in case.
        pickItem(row, state_.ItemsRst.value(item, u"ItemCode").toString());
        return true;
    }
    // The hidden test comes first, so applyToLine never runs for a hidden column even if canEdit
    // was not asked. A refused edit skips lineChanged and the holder hears nothing.
    if (gridColumns().value(column).hidden || !ItemDocument::applyToLine(lines, row, column, text, message))
        return false;
    lineChanged(row);
    return true;
}

void StockLines::pickItem(int row, const QString& itemCode)
{
    const auto& items = state_.ItemsRst;
    const int i = state_.currentItemRow(itemCode);
    // A code without a current row leaves the line as it was, and changed is not called.
    if (i < 0)
        return;
    lines.fillItem(row, items.value(i, u"ItemCode").toString(), items.value(i, u"ItemName").toString(),
                   items.value(i, u"Unit").toString(), items.value(i, priceColumn()).toDouble());
    lineChanged(row);
}

void StockLines::lineChanged(int row)
{
    // The amount must be computed before the callback, because a holder that calls total() there
    // adds up the stored amounts. Quantity 3 at rate 20 has to stand as 60 by then. The callback
    // is tested first because calling an empty std::function throws.
    lines.computeLine(row);
    if (changed)
        changed();
}

void StockLines::removeLine(int row)
{
    // The remaining lines keep their amounts, so none is computed again.
    lines.removeLine(row);
    if (changed)
        changed();
}

void StockLines::setProductSerials(int row, const QString& serials)
{
    // Serials do not enter the amount, but they still count as a change of the lines.
    lines.setValue(row, QStringLiteral("ProductSerials"), serials);
    if (changed)
        changed();
}

ItemHistory StockLines::itemHistory(const QString&) const
{
    return {};
}

void StockLines::recomputeTotals()
{
    if (totalsAsked)
        totalsAsked();
}

} // namespace kavri::documents
