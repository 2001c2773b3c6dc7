/*
 * Builds the column list for item grids whose quantity column the caller names, with one flag
 * choosing between rate and amount or the packing detail. The list goes through
 * ItemDocument::limited, which sets the caps on code, quantity, rate and discount rate by
 * position.
 */
#include "documents/common/model/goodsgrid.h"

#include "documents/common/model/itemdocument.h"

namespace kavri::documents {

QList<ItemGridColumn> goodsGridColumns(const QString& quantityColumn, bool priced)
{
    // The zeros in this format also make ItemGridColumn::reading() take the editable cells that
    // carry it as numbers.
    const QString amount = QStringLiteral("0.00;(0.00)");
    constexpr int TextLength = ItemDocument::TextLength;
    // The entries must keep the order of ItemDocument::Column, since limited() and the cell rules
    // address them by index; two swapped entries would cap or refuse the wrong cell.
    return ItemDocument::limited({
        {QStringLiteral("           Item Code"), QStringLiteral("ItemCode"), {}, 1995, Qt::AlignCenter, false},
        {QStringLiteral("flowid"), QStringLiteral("FlowId"), {}, 1515, Qt::AlignLeft, true, false},
        {QStringLiteral("  Description"), QStringLiteral("ItemName"), {}, 5640, Qt::AlignLeft, false, true, TextLength},
        {QStringLiteral("           Quantity"), quantityColumn, amount, 1800, Qt::AlignCenter, false},
        {QStringLiteral("  Unit"), QStringLiteral("Unit"), {}, 600, Qt::AlignCenter, false, false},
        {QStringLiteral("               Rate"), QStringLiteral("Rate"), amount, 1800, Qt::AlignRight, !priced},
        {QStringLiteral("             Amount"), QStringLiteral("GrossAmt"), amount, 1995, Qt::AlignRight, !priced, false},
        {QStringLiteral("Disc %"), QStringLiteral("DiscRate"), {}, 705, Qt::AlignCenter, true, true, 0, ItemGridColumn::Entry::NumberOrEmpty},
        {QStringLiteral("  Discount"), QStringLiteral("DiscAmt"), amount, 1005, Qt::AlignRight, true},
        {QStringLiteral("Value Excl. Tax"), QStringLiteral("ItemValue"), amount, 1305, Qt::AlignRight, true, false},
        {QStringLiteral("                           Packing Detail"), QStringLiteral("Packing"), {}, 3795,
         Qt::AlignCenter, priced, true, TextLength},
    });
}

} // namespace kavri::documents
