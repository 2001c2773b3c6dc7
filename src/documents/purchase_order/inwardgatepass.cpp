#include "documents/purchase_order/inwardgatepass.h"

#include "accounts/accountlookup.h"
#include "documents/common/model/amountinwords.h"
#include "documents/common/model/goodsgrid.h"
#include "documents/common/model/orderlookup.h"
#include "documents/common/model/supplytime.h"
#include "platform/core/format.h"
#include "platform/core/money.h"
#include "shell/appstate.h"

namespace kavri::documents {

InwardGatePass::InwardGatePass(db::Db& db, shell::AppState& state)
    : ItemDocument(db, state, documentType(tran::InwardGatePass), ItemLines::Direction::In, Trade::Purchase)
{
}

// The vendor and our order ---------------------------------------------------------------------

// ShowPartyDetails: a code that is no number empties the vendor; a known code
// fills him in; an unknown one empties him once the account list is there.
void InwardGatePass::showParty()
{
    const QString code = text(u"partyCode").trimmed();
    const auto& accounts = state().AccountsRst;
    const bool number = accounts::isPlainNumber(code);
    if (number && (!accounts.isOpen() || accounts.count() == 0))
        return;
    const int row = number ? accounts::findAccount(state(), code) : -1;
    const QStringList boxes = {QStringLiteral("partyName"), QStringLiteral("partyAddress"), QStringLiteral("partyTel"),
                               QStringLiteral("terms")};
    const QStringList columns = {QStringLiteral("AccName"), QStringLiteral("Address"), QStringLiteral("Phone"),
                                 QStringLiteral("CreditTerms")};
    for (int i = 0; i < boxes.size(); ++i)
        setField(boxes[i], row < 0 ? QString() : accounts.value(row, columns[i]).toString());
}

void InwardGatePass::fieldEdited(QStringView member)
{
    if (member == u"partyCode")
        showParty();
}

bool InwardGatePass::lookUpOrderDate()
{
    const auto ordered = purchaseOrderDate(db(), state().CurrentFYID, text(u"orderNo"));
    if (!ordered)
        return false;
    edit(u"orderDate", orderDateText(*ordered));
    return true;
}

// New documents -------------------------------------------------------------------------------

void InwardGatePass::resetDocument()
{
    setField(u"supplyTime", timeOfSupplyNow());
    ItemDocument::resetDocument();
}

// Totals ----------------------------------------------------------------------------------------

void InwardGatePass::computeTotals()
{
    const double total = roundHalfEven(lineTotals().gross);
    setField(u"total", total);
    setField(u"words", AmountInWords(total) + QStringLiteral(" only."));
}

// Saving ----------------------------------------------------------------------------------------

Outcome InwardGatePass::validate() const
{
    if (Outcome o = checkNumberAndDate())
        return o;
    if (text(u"partyName").isEmpty())
        return cannotSave(QStringLiteral("Select a correct vendor.")).naming(QStringLiteral("partyName"));
    if (!choiceId(u"job"))
        return cannotSave(QStringLiteral("Select a correct job or leave it blank if you do not want to save a job reference.")).naming(QStringLiteral("job"));
    if (!choiceId(u"location") || text(u"location").isEmpty())
        return cannotSave(QStringLiteral("Select a correct location of inventory.")).naming(QStringLiteral("location"));
    // Nothing is saved that the amount in words and the bill made from it
    // cannot carry.
    if (!linesFitTheBoxes() || !fitsAmountBox(total()))
        return cannotSave(QStringLiteral("An amount of this %1 is too large. Amounts cannot be greater than %2.")
                              .arg(type().noun, fmt::number(LargestAmount, fmt::BoxAmountGrouped)));
    return std::nullopt;
}

// The grid ------------------------------------------------------------------------------------

const QList<ItemGridColumn>& InwardGatePass::gridColumns() const
{
    static const QList<ItemGridColumn> columns = goodsGridColumns(QStringLiteral("StockIn"), false);
    return columns;
}

} // namespace kavri::documents
