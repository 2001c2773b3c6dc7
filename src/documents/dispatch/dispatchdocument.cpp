/*
 * Adds to GoodsDocument what a challan or gate pass needs: its type, a stock-movement flag that
 * survives a second save, and stock figures net of what the document itself takes. The flag is
 * cleared on reset, read from the header on opening and written back by headerRow. Both stock
 * figures start from itemBalanceAt and subtract documentQuantity, which adds up the lines as they
 * stand in memory.
 */
#include "documents/dispatch/dispatchdocument.h"

#include "accounts/accountlookup.h"
#include "documents/common/model/stockfigures.h"
#include "inventory/itemlookup.h"
#include "platform/core/money.h"
#include "shell/appstate.h"

namespace kavri::documents {

LetterheadSetting challanLetterhead()
{
    return {QStringLiteral("DCF"), QStringLiteral("DCTM"), &shell::AppState::DCFormat, &shell::AppState::DCTopMargin};
}

// typeOf is static because it is called here for the base class, before kind_ has been set.
DispatchDocument::DispatchDocument(db::Db& db, shell::AppState& state, Kind kind)
    : GoodsDocument(db, state, typeOf(kind), Trade::Sale, Priced::No, Rounding::Whole), kind_(kind)
{
}

const DocumentType& DispatchDocument::typeOf(Kind kind)
{
    return documentType(kind == Kind::DeliveryChallan ? tran::DeliveryChallan : tran::OutwardGatePass);
}

// New and opened documents --------------------------------------------------------------------

void DispatchDocument::resetDocument()
{
    storedInvLedger_ = 0;
    GoodsDocument::resetDocument();
}

void DispatchDocument::readDocument(const db::RowSet& header)
{
    storedInvLedger_ = header.value(u"InvLedger").toInt();
    GoodsDocument::readDocument(header);
}

// A document saved again keeps the stock-movement flag it was first saved
// under: changing the setting later does not move the stock of older ones.
HeaderRow DispatchDocument::headerRow() const
{
    HeaderRow row = GoodsDocument::headerRow();
    // A new document keeps the base row as it is: storedInvLedger_ is 0 after a reset and is not a
    // setting to be saved.
    if (!adding())
        row.set(QStringLiteral("InvLedger"), storedInvLedger_);
    return row;
}

// The stock in hand -----------------------------------------------------------------------------

// What the document's lines of an item take, but one line.
double DispatchDocument::documentQuantity(const QString& itemCode, int exceptRow) const
{
    // Codes are compared without regard to case, so "ab1" and "AB1" add up as one item. An
    // exceptRow of -1 matches no row and counts every line.
    double taken = 0;
    for (int row : lines.keptRows())
        if (row != exceptRow && lines.itemCode(row).compare(itemCode, Qt::CaseInsensitive) == 0)
            taken += lines.quantity(row);
    return taken;
}

double DispatchDocument::ItemStockInHand(int row) const
{
    const QString code = lines.itemCode(row);
    if (code.isEmpty())
        return 0;
    const qint64 location = choiceId(u"location").value_or(0);
    // Passing tranNo() keeps this document's saved quantities out of the balance; otherwise
    // reopening it would deduct them twice. With a balance of 100 and lines of 30 and 20 of one
    // item, the first line shows 80 and the second 70.
    return roundMoney(itemBalanceAt(db(), state().CurrentFYID, code, location, tranNo()) - documentQuantity(code, row));
}

ItemHistory DispatchDocument::itemHistory(const QString& itemCode) const
{
    ItemHistory h = ItemDocument::itemHistory(itemCode);
    if (h.balance.isEmpty())
        return h; // a service keeps no stock
    // An item not found in ItemsRst is looked up under the code as given, and its balance is shown
    // without a unit.
    const int item = inventory::findItem(state(), itemCode);
    const QString code = item < 0 ? itemCode : state().ItemsRst.value(item, u"ItemCode").toString();
    const QString unit = item < 0 ? QString() : state().ItemsRst.value(item, u"Unit").toString();
    const qint64 location = choiceId(u"location").value_or(0);
    // Here no line is left out: a balance of 100 with lines of 30 and 20 gives 50.
    const double inHand = itemBalanceAt(db(), state().CurrentFYID, code, location, tranNo()) - documentQuantity(code, -1);
    h.balance = QString::number(roundMoney(inHand)) + QLatin1Char(' ') + unit;
    return h;
}

} // namespace kavri::documents
