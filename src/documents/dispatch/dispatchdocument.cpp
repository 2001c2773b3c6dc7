#include "documents/dispatch/dispatchdocument.h"

#include "accounts/accountlookup.h"
#include "documents/common/model/amountinwords.h"
#include "documents/common/model/goodsgrid.h"
#include "documents/common/model/orderlookup.h"
#include "documents/common/model/stockfigures.h"
#include "documents/common/model/supplytime.h"
#include "platform/core/format.h"
#include "platform/core/money.h"
#include "shell/appstate.h"

namespace kavri::documents {

LetterheadSetting challanLetterhead()
{
    return {QStringLiteral("DCF"), QStringLiteral("DCTM"), &shell::AppState::DCFormat, &shell::AppState::DCTopMargin};
}

DispatchDocument::DispatchDocument(db::Db& db, shell::AppState& state, Kind kind)
    : ItemDocument(db, state, documentType(kind == Kind::DeliveryChallan ? tran::DeliveryChallan : tran::OutwardGatePass)),
      kind_(kind)
{
}

// The customer and his order -------------------------------------------------------------------

// ShowPartyDetails: a code that is no number empties the customer; a known
// code fills him in; an unknown one empties him once the account list is
// there (before it is loaded the boxes keep what they hold).
void DispatchDocument::showParty()
{
    const QString code = text(u"partyCode").trimmed();
    const auto& accounts = state().AccountsRst;
    const QStringList boxes = {QStringLiteral("partyName"), QStringLiteral("partyAddress"), QStringLiteral("partyTel"),
                               QStringLiteral("terms")};
    if (!accounts::isPlainNumber(code)) {
        for (const QString& member : boxes)
            setField(member, QString());
        partyNameLocked_ = true;
        return;
    }
    if (!accounts.isOpen() || accounts.count() == 0)
        return;
    const int row = accounts::findAccount(state(), code);
    if (row < 0) {
        for (const QString& member : boxes)
            setField(member, QString());
        return;
    }
    const QStringList columns = {QStringLiteral("AccName"), QStringLiteral("Address"), QStringLiteral("Phone"),
                                 QStringLiteral("CreditTerms")};
    for (int i = 0; i < boxes.size(); ++i)
        setField(boxes[i], accounts.value(row, columns[i]).toString());
    partyNameLocked_ = code.toLongLong() != WalkInCustomerAcc;
}

void DispatchDocument::fieldEdited(QStringView member)
{
    if (member == u"partyCode")
        showParty();
}

void DispatchDocument::lookUpOrderDate()
{
    if (const auto ordered = customerOrderDate(db(), state().CurrentFYID, text(u"orderNo")))
        edit(u"orderDate", orderDateText(*ordered));
}

// New and opened documents --------------------------------------------------------------------

void DispatchDocument::resetDocument()
{
    partyNameLocked_ = true;
    storedInvLedger_ = 0;
    setField(u"supplyTime", timeOfSupplyNow());
    ItemDocument::resetDocument();
}

void DispatchDocument::readDocument(const db::RowSet& header)
{
    storedInvLedger_ = header.value(u"InvLedger").toInt();
    partyNameLocked_ = text(u"partyCode").trimmed().toLongLong() != WalkInCustomerAcc;
    ItemDocument::readDocument(header);
}

// A document saved again keeps the stock-movement flag it was first saved
// under: changing the setting later does not move the stock of older ones.
HeaderRow DispatchDocument::headerRow() const
{
    HeaderRow row = ItemDocument::headerRow();
    if (!adding())
        row.set(QStringLiteral("InvLedger"), storedInvLedger_);
    return row;
}

// Totals ----------------------------------------------------------------------------------------

void DispatchDocument::computeTotals()
{
    const double total = roundHalfEven(lineTotals().gross);
    setField(u"total", total);
    setField(u"words", AmountInWords(total) + QStringLiteral(" only."));
}

// Saving ----------------------------------------------------------------------------------------

Outcome DispatchDocument::validate() const
{
    if (Outcome o = checkNumberAndDate())
        return o;
    if (text(u"partyName").isEmpty())
        return cannotSave(QStringLiteral("Select a correct customer.")).naming(QStringLiteral("partyName"));
    if (!choiceId(u"job"))
        return cannotSave(QStringLiteral("Select a correct job or leave it blank if you do not want to save a job reference.")).naming(QStringLiteral("job"));
    if (!choiceId(u"location") || text(u"location").isEmpty())
        return cannotSave(QStringLiteral("Select a correct location of inventory.")).naming(QStringLiteral("location"));
    // Nothing is saved that the amount in words and the documents made from
    // this one cannot carry.
    if (!linesFitTheBoxes() || !fitsAmountBox(total()))
        return cannotSave(QStringLiteral("An amount of this %1 is too large. Amounts cannot be greater than %2.")
                              .arg(type().noun, fmt::number(LargestAmount, fmt::BoxAmountGrouped)));
    return std::nullopt;
}

// The grid and the stock in hand ----------------------------------------------------------------

const QList<ItemGridColumn>& DispatchDocument::gridColumns() const
{
    static const QList<ItemGridColumn> columns = goodsGridColumns(QStringLiteral("StockOut"), false);
    return columns;
}

// What the document's lines of an item take, but one line.
double DispatchDocument::documentQuantity(const QString& itemCode, int exceptRow) const
{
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
    return roundMoney(itemBalanceAt(db(), state().CurrentFYID, code, location, tranNo()) - documentQuantity(code, row));
}

ItemHistory DispatchDocument::itemHistory(const QString& itemCode) const
{
    ItemHistory h = ItemDocument::itemHistory(itemCode);
    if (h.balance.isEmpty())
        return h; // a service keeps no stock
    const int item = accounts::findItem(state(), itemCode);
    const QString code = item < 0 ? itemCode : state().ItemsRst.value(item, u"ItemCode").toString();
    const QString unit = item < 0 ? QString() : state().ItemsRst.value(item, u"Unit").toString();
    const qint64 location = choiceId(u"location").value_or(0);
    const double inHand = itemBalanceAt(db(), state().CurrentFYID, code, location, tranNo()) - documentQuantity(code, -1);
    h.balance = QString::number(roundMoney(inHand)) + QLatin1Char(' ') + unit;
    return h;
}

} // namespace kavri::documents
