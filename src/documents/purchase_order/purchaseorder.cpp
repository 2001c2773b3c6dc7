#include "documents/purchase_order/purchaseorder.h"

#include "accounts/accountlookup.h"
#include "documents/common/model/amountinwords.h"
#include "documents/common/model/goodsgrid.h"
#include "documents/common/model/stockfigures.h"
#include "platform/core/format.h"
#include "platform/core/money.h"
#include "platform/db/db.h"
#include "shell/appstate.h"

namespace kavri::documents {

LetterheadSetting purchaseOrderLetterhead()
{
    return {QStringLiteral("POF"), QStringLiteral("POTM"), &shell::AppState::POFormat, &shell::AppState::POTopMargin};
}

PurchaseOrder::PurchaseOrder(db::Db& db, shell::AppState& state)
    : ItemDocument(db, state, documentType(tran::PurchaseOrder), ItemLines::Direction::In, Trade::Purchase)
{
}

// The vendor ------------------------------------------------------------------------------------

// ShowPartyDetails: a code that is no number empties the vendor; a known code
// fills him in; an unknown one empties him once the account list is there
// (before it is loaded the boxes keep what they hold).
void PurchaseOrder::showParty()
{
    const QString code = text(u"partyCode").trimmed();
    const auto& accounts = state().AccountsRst;
    const bool number = accounts::isPlainNumber(code);
    partyBalanceShown = number ? partyBalanceText(partyBalance(db(), code.toLongLong(), state().CurrentFYID))
                               : QStringLiteral("0.00");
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

void PurchaseOrder::fieldEdited(QStringView member)
{
    if (member == u"partyCode")
        showParty();
}

QString PurchaseOrder::wordsShown() const
{
    return state().CurrencyName + QLatin1Char(' ') + text(u"words");
}

// New and opened documents --------------------------------------------------------------------

void PurchaseOrder::resetDocument()
{
    partyBalanceShown = QStringLiteral("0.00");
    setField(u"conditions", defaultConditions(db()));
    ItemDocument::resetDocument();
}

// Every save writes the business's default location of the day, on the
// header and on each line.
void PurchaseOrder::readDocument(const db::RowSet& header)
{
    const QString code = text(u"partyCode").trimmed();
    partyBalanceShown = accounts::isPlainNumber(code)
                            ? partyBalanceText(partyBalance(db(), code.toLongLong(), state().CurrentFYID))
                            : QStringLiteral("0.00");
    setField(u"location", choiceName(ChoiceList::Locations, state().DefaultLocationID));
    ItemDocument::readDocument(header);
}

// Totals ----------------------------------------------------------------------------------------

void PurchaseOrder::computeTotals()
{
    const double total = roundMoney(lineTotals().gross);
    setField(u"total", total);
    setField(u"words", AmountInWords(total) + QStringLiteral(" only."));
}

// Saving ----------------------------------------------------------------------------------------

Outcome PurchaseOrder::validate() const
{
    if (Outcome o = checkNumberAndDate())
        return o;
    if (text(u"partyName").isEmpty())
        return cannotSave(QStringLiteral("Select a correct vendor.")).naming(QStringLiteral("partyName"));
    if (!choiceId(u"job"))
        return cannotSave(QStringLiteral("Select a correct job or leave it blank if you do not want to save a job reference.")).naming(QStringLiteral("job"));
    if (!choiceId(u"employee"))
        return cannotSave(QStringLiteral("Select a correct employee or leave it blank if you do not want to save an "
                                         "employee reference.")).naming(QStringLiteral("employee"));
    // Nothing is saved that the amount in words and the documents made from
    // this one cannot carry.
    if (!linesFitTheBoxes() || !fitsAmountBox(total()))
        return cannotSave(QStringLiteral("An amount of this %1 is too large. Amounts cannot be greater than %2.")
                              .arg(type().noun, fmt::number(LargestAmount, fmt::BoxAmountGrouped)));
    return std::nullopt;
}

// The grid ------------------------------------------------------------------------------------

const QList<ItemGridColumn>& PurchaseOrder::gridColumns() const
{
    static const QList<ItemGridColumn> columns = goodsGridColumns(QStringLiteral("StockIn"), true);
    return columns;
}

// Conversions -----------------------------------------------------------------------------------

// The default terms and conditions ------------------------------------------------------------

QString PurchaseOrder::defaultConditions(const db::Db& db)
{
    return db.scalar(QStringLiteral("SELECT termspo FROM businessinfo")).toString();
}

Outcome PurchaseOrder::saveDefaultConditions()
{
    const QString conditions = text(u"conditions");
    return savedOrRefused(db(), [&] {
        db().update(QStringLiteral("businessinfo"), {QStringLiteral("termspo")}, {conditions}, QStringLiteral("1 = 1"));
    });
}

} // namespace kavri::documents
