/*
 * Looks up the limit and year balance of the customer typed, and refuses a sale whose amounts
 * outgrow their boxes. showParty leaves its results in PartyCreditLimit and PartyBalanceAmount;
 * the credit question of a sale invoice reads both, so showParty has to run for the current
 * customer before that question is asked.
 */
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

// The customer ------------------------------------------------------------------------------

void SaleDocument::showParty(const QString& code)
{
    const auto& accounts = state().AccountsRst;
    // A code that is not a plain number skips the search and counts as not found, which gives a
    // limit of 0.
    const int row = accounts::isPlainNumber(code) ? accounts::findAccount(state(), code) : -1;
    PartyCreditLimit = row < 0 ? 0 : accounts.value(row, u"CreditLimit").toDouble();
    // The name is left open just for a walk-in account found in the list; an unknown code locks it
    // too.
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

// Checks and postings -------------------------------------------------------------------------

Outcome SaleDocument::checkAmountsFit(const QString& noun) const
{
    // Received is rounded first because the rounded figure is the one posted.
    if (linesFitTheBoxes() && fitsAmountBox(totals().netTotal) && fitsAmountBox(amount(u"discount"))
        && fitsAmountBox(amount(u"carriage")) && fitsAmountBox(roundMoney(amount(u"received"))))
        return std::nullopt;
    return cannotSave(QStringLiteral("An amount of this %1 is too large. Amounts cannot be greater than %2.")
                          .arg(noun, fmt::number(LargestAmount, fmt::BoxAmountGrouped)));
}

} // namespace kavri::documents
