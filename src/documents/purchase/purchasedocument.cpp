#include "documents/purchase/purchasedocument.h"

#include "accounts/accountlookup.h"
#include "documents/common/model/stockfigures.h"
#include "platform/core/format.h"
#include "platform/core/money.h"
#include "shell/appstate.h"

namespace kavri::documents {

PurchaseDocument::PurchaseDocument(db::Db& db, shell::AppState& state, const DocumentType& type,
                                   ItemLines::Direction direction, SaveTexts texts)
    : TradeDocument(db, state, type, direction, Trade::Purchase), texts_(std::move(texts))
{
}

// The vendor and the expense account ---------------------------------------------------------

QString PurchaseDocument::vendorInvoiceNo() const
{
    return text(u"vendorInvoiceNo").left(type().field(u"vendorInvoiceNo")->length);
}

void PurchaseDocument::showParty(const QString& code)
{
    partyBalanceShown = accounts::isPlainNumber(code)
                            ? partyBalanceText(partyBalance(db(), code.toLongLong(), state().CurrentFYID))
                            : QStringLiteral("0.00");
}

void PurchaseDocument::showExpense(const QString& code)
{
    const auto& accounts = state().AccountsRst;
    const int row = accounts::isPlainNumber(code) ? accounts::findAccount(state(), code) : -1;
    expenseName = row < 0 ? QString() : accounts.value(row, u"AccName").toString();
}

// A code of the chart fills the vendor's details; any other code empties
// them, unless the shared list is not there to tell.
void PurchaseDocument::fieldEdited(QStringView member)
{
    if (member == u"partyCode") {
        const QString code = partyCode();
        const auto& accounts = state().AccountsRst;
        const bool listed = accounts.isOpen() && accounts.count() > 0;
        const int row = accounts::isPlainNumber(code) && listed ? accounts::findAccount(state(), code) : -1;
        if (row >= 0 || !accounts::isPlainNumber(code) || listed) {
            const auto detail = [&](QStringView column) {
                return row < 0 ? QString() : accounts.value(row, column).toString();
            };
            setField(u"partyName", detail(u"AccName"));
            setField(u"partyAddress", detail(u"Address"));
            setField(u"partyTel", detail(u"Phone"));
            setField(u"terms", detail(u"CreditTerms"));
        }
        showParty(code);
    } else if (member == u"expenseCode") {
        showExpense(text(u"expenseCode"));
    }
    computeTotals();
}

// New and opened documents ----------------------------------------------------------------------

void PurchaseDocument::resetDocument()
{
    showExpense(text(u"expenseCode"));
    showParty(QString());
    ItemDocument::resetDocument();
}

void PurchaseDocument::readDocument(const db::RowSet& header)
{
    showExpense(text(u"expenseCode"));
    showParty(partyCode());
    ItemDocument::readDocument(header);
}

// The cash and what stays owed ----------------------------------------------------------------

double PurchaseDocument::cash() const
{
    return std::max(roundMoney(amount(u"received")), 0.0);
}

double PurchaseDocument::owed() const
{
    return std::max(totals().balance, 0.0);
}

// Saving ----------------------------------------------------------------------------------------

Outcome PurchaseDocument::checkInsideSave() const
{
    if (Outcome o = checkReferenceParty())
        return o;
    return checkSettlement();
}

Outcome PurchaseDocument::validate() const
{
    if (Outcome o = checkNumberAndDate())
        return o;
    if (Outcome o = checkReference())
        return o;
    if (text(u"vendorInvoiceNo").trimmed().isEmpty())
        return noVendorInvoiceNo();
    if (expenseName.isEmpty())
        return cannotSave(QStringLiteral("Select a correct expense account.")).naming(QStringLiteral("expenseCode"));
    if (partyName().isEmpty())
        return cannotSave(texts_.vendor).naming(QStringLiteral("partyCode"));
    if (cashVendor() && totals().balance != 0.0)
        return cannotSave(texts_.cashVendor);
    if (Outcome o = checkReferenceParty())
        return o;
    if (!choiceId(u"location") || text(u"location").isEmpty())
        return cannotSave(QStringLiteral("Select a correct location of inventory.")).naming(QStringLiteral("location"));
    if (!choiceId(u"job"))
        return cannotSave(QStringLiteral("Select a correct job or leave it blank if you do not want to save a job reference.")).naming(QStringLiteral("job"));
    if (!choiceId(u"employee"))
        return cannotSave(QStringLiteral("Select a correct employee or leave it blank if you do not want to save an "
                                         "employee reference.")).naming(QStringLiteral("employee"));
    const double received = roundMoney(amount(u"received"));
    // As the boxes read: an amount shown in parentheses counts as nothing.
    if (std::max(totals().netTotal, 0.0) < std::max(received, 0.0))
        return cannotSave(texts_.cashAbove);
    // Nothing is saved that the boxes and the amount in words cannot show.
    if (!linesFitTheBoxes() || !fitsAmountBox(totals().netTotal) || !fitsAmountBox(amount(u"discount"))
        || !fitsAmountBox(amount(u"carriage")) || !fitsAmountBox(received))
        return cannotSave(QStringLiteral("An amount of this %1 is too large. Amounts cannot be greater than %2.")
                              .arg(texts_.noun, fmt::number(LargestAmount, fmt::BoxAmountGrouped)));
    // Postings must balance and settle nothing below zero.
    if (totals().netTotal < 0)
        return cannotSave(QStringLiteral("The net total of the %1 cannot be less than zero.").arg(texts_.noun));
    if (received < 0)
        return cannotSave(QStringLiteral("The %1 cannot be less than zero.").arg(texts_.cash));
    if (amount(u"discount") < 0)
        return cannotSave(QStringLiteral("The additional discount cannot be less than zero.")).naming(QStringLiteral("discount"));
    return checkSettlement();
}

} // namespace kavri::documents
