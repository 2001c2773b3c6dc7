#include "documents/quotation_order/quotationorder.h"

#include "accounts/accountlookup.h"
#include "documents/common/model/amountinwords.h"
#include "documents/common/model/goodsgrid.h"
#include "documents/common/model/stockfigures.h"
#include "platform/core/format.h"
#include "platform/core/money.h"
#include "platform/db/db.h"
#include "shell/appstate.h"

namespace kavri::documents {

LetterheadSetting quotationLetterhead()
{
    return {QStringLiteral("QF"), QStringLiteral("QTM"), &shell::AppState::QuotationFormat,
            &shell::AppState::QuotationTopMargin, 11};
}

QuotationOrder::QuotationOrder(db::Db& db, shell::AppState& state, Kind kind)
    : ItemDocument(db, state, documentType(kind == Kind::Quotation ? tran::Quotation : tran::SaleOrder)), kind_(kind)
{
}

// The customer --------------------------------------------------------------------------------

// ShowPartyDetails: a code that is no number empties the customer; a known
// code fills him in; an unknown one empties him once the account list is
// there (before it is loaded the boxes keep what they hold).
void QuotationOrder::showParty()
{
    const QString code = text(u"partyCode").trimmed();
    const auto& accounts = state().AccountsRst;
    QStringList boxes = {QStringLiteral("partyName"), QStringLiteral("partyAddress"), QStringLiteral("partyTel"),
                         QStringLiteral("terms")};
    QStringList columns = {QStringLiteral("AccName"), QStringLiteral("Address"), QStringLiteral("Phone"),
                           QStringLiteral("CreditTerms")};
    if (isQuotation()) {
        boxes << QStringLiteral("contact");
        columns << QStringLiteral("Contact");
    }
    const bool number = accounts::isPlainNumber(code);
    partyBalanceShown = number ? partyBalanceText(partyBalance(db(), code.toLongLong(), state().CurrentFYID))
                               : QStringLiteral("0.00");
    if (number && (!accounts.isOpen() || accounts.count() == 0))
        return;
    const int row = number ? accounts::findAccount(state(), code) : -1;
    for (int i = 0; i < boxes.size(); ++i)
        setField(boxes[i], row < 0 ? QString() : accounts.value(row, columns[i]).toString());
    setField(u"employee", row < 0 ? QString()
                                  : choiceName(ChoiceList::Employees, accounts.value(row, u"EmpID").toLongLong()));
    if (!number)
        partyNameLocked_ = true;
    else if (row >= 0)
        partyNameLocked_ = code.toLongLong() != WalkInCustomerAcc;
}

void QuotationOrder::fieldEdited(QStringView member)
{
    if (member == u"partyCode")
        showParty();
}

QString QuotationOrder::wordsShown() const
{
    return state().CurrencyName + QLatin1Char(' ') + text(u"words");
}

// New and opened documents --------------------------------------------------------------------

void QuotationOrder::resetDocument()
{
    partyNameLocked_ = true;
    partyBalanceShown = QStringLiteral("0.00");
    if (isQuotation())
        setField(u"conditions", conditionsToKeep(defaultConditions(db())));
    ItemDocument::resetDocument();
}

void QuotationOrder::readDocument(const db::RowSet& header)
{
    const QString code = text(u"partyCode").trimmed();
    partyNameLocked_ = code.toLongLong() != WalkInCustomerAcc;
    partyBalanceShown = accounts::isPlainNumber(code)
                            ? partyBalanceText(partyBalance(db(), code.toLongLong(), state().CurrentFYID))
                            : QStringLiteral("0.00");
    stampDefaultLocation();
    ItemDocument::readDocument(header);
}

// Every save writes the business's default location of the day, on the
// header and on each line.
void QuotationOrder::stampDefaultLocation()
{
    setField(u"location", choiceName(ChoiceList::Locations, state().DefaultLocationID));
}

// Totals ----------------------------------------------------------------------------------------

void QuotationOrder::computeTotals()
{
    const double gross = lineTotals().gross;
    const double total = isQuotation() ? roundHalfEven(gross) : roundMoney(gross);
    setField(u"total", total);
    setField(u"words", AmountInWords(total) + QStringLiteral(" only."));
}

// Saving ----------------------------------------------------------------------------------------

Outcome QuotationOrder::validate() const
{
    if (Outcome o = checkNumberAndDate())
        return o;
    if (!isQuotation()) {
        if (Outcome o = checkCustomerOrderRef(text(u"orderNo")))
            return o;
    }
    if (text(u"partyName").isEmpty())
        return cannotSave(QStringLiteral("Select a correct customer.")).naming(QStringLiteral("partyName"));
    if (!isQuotation() && !choiceId(u"job"))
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

Outcome QuotationOrder::checkCustomerOrderRef(const QString& reference)
{
    if (reference.trimmed().isEmpty())
        return cannotSave(QStringLiteral("Select a correct sale order customer reference no.")).naming(QStringLiteral("orderNo"));
    return std::nullopt;
}

// The grid ------------------------------------------------------------------------------------

const QList<ItemGridColumn>& QuotationOrder::gridColumns() const
{
    static const QList<ItemGridColumn> columns = goodsGridColumns(QStringLiteral("StockOut"), true);
    return columns;
}

// The default terms and conditions ------------------------------------------------------------

// Terms and conditions are cut to what their column keeps.
QString QuotationOrder::conditionsToKeep(const QString& conditions) const
{
    return conditions.left(type().field(u"conditions")->length);
}

QString QuotationOrder::defaultConditions(const db::Db& db)
{
    return db.scalar(QStringLiteral("SELECT termsquote FROM businessinfo")).toString();
}

Outcome QuotationOrder::saveDefaultConditions()
{
    const QString conditions = conditionsToKeep(text(u"conditions"));
    return savedOrRefused(db(), [&] {
        db().update(QStringLiteral("businessinfo"), {QStringLiteral("termsquote")}, {conditions}, QStringLiteral("1 = 1"));
    });
}

} // namespace kavri::documents
