#include "documents/sale_invoice/saledocument.h"

#include "accounts/accountlookup.h"
#include "documents/common/model/stockfigures.h"
#include "platform/core/format.h"
#include "platform/core/money.h"
#include "shell/appstate.h"

namespace kavri::documents {

SaleDocument::SaleDocument(db::Db& db, shell::AppState& state, const DocumentType& type, ItemLines::Direction direction)
    : TradeDocument(db, state, type, direction, Trade::Sale)
{
}

// The customer and the income account ---------------------------------------------------------

// The credit limit, name lock and year balance of the customer typed.
void SaleDocument::showParty(const QString& code)
{
    const auto& accounts = state().AccountsRst;
    const int row = accounts::isPlainNumber(code) ? accounts::findAccount(state(), code) : -1;
    PartyCreditLimit = row < 0 ? 0 : accounts.value(row, u"CreditLimit").toDouble();
    partyNameLocked_ = row < 0 || code.toLongLong() != WalkInCustomerAcc;
    if (accounts::isPlainNumber(code)) {
        const auto balance = partyBalance(db(), code.toLongLong(), state().CurrentFYID);
        partyBalanceShown = partyBalanceText(balance);
        PartyBalanceAmount = balance.value_or(0.0);
    } else {
        partyBalanceShown = QStringLiteral("0.00");
        PartyBalanceAmount = 0;
    }
}

void SaleDocument::showIncome(const QString& code)
{
    const auto& accounts = state().AccountsRst;
    const int row = accounts::isPlainNumber(code) ? accounts::findAccount(state(), code) : -1;
    incomeName = row < 0 ? QString() : accounts.value(row, u"AccName").toString();
}

// A code of the chart fills the customer's details; any other code empties
// them, unless the shared list is not there to tell.
void SaleDocument::fieldEdited(QStringView member)
{
    if (member == u"partyCode") {
        const QString code = partyCode();
        const auto& accounts = state().AccountsRst;
        const bool listed = accounts.isOpen() && accounts.count() > 0;
        const int row = accounts::isPlainNumber(code) && listed ? accounts::findAccount(state(), code) : -1;
        if (row >= 0 || !accounts::isPlainNumber(code) || listed) {
            setField(u"partyName", row < 0 ? QString() : accounts.value(row, u"AccName").toString());
            setField(u"partyAddress", row < 0 ? QString() : accounts.value(row, u"Address").toString());
            setField(u"partyTel", row < 0 ? QString() : accounts.value(row, u"Phone").toString());
            setField(u"terms", row < 0 ? QString() : accounts.value(row, u"CreditTerms").toString());
            setField(u"employee", row < 0 ? QString()
                                          : choiceName(ChoiceList::Employees, accounts.value(row, u"EmpID").toLongLong()));
        }
        showParty(code);
    } else if (member == u"incomeCode") {
        showIncome(text(u"incomeCode"));
    }
    computeTotals();
}

// New and opened documents --------------------------------------------------------------------

void SaleDocument::resetDocument()
{
    showIncome(text(u"incomeCode"));
    showParty(QString());
    ItemDocument::resetDocument();
}

void SaleDocument::readDocument(const db::RowSet& header)
{
    showIncome(text(u"incomeCode"));
    showParty(partyCode());
    ItemDocument::readDocument(header);
}

// Checks and postings -------------------------------------------------------------------------

Outcome SaleDocument::checkAmountsFit(const QString& noun) const
{
    if (linesFitTheBoxes() && fitsAmountBox(totals().netTotal) && fitsAmountBox(amount(u"discount"))
        && fitsAmountBox(amount(u"carriage")) && fitsAmountBox(roundMoney(amount(u"received"))))
        return std::nullopt;
    return cannotSave(QStringLiteral("An amount of this %1 is too large. Amounts cannot be greater than %2.")
                          .arg(noun, fmt::number(LargestAmount, fmt::BoxAmountGrouped)));
}

} // namespace kavri::documents
