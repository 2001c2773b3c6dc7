/*
 * Keeps the derived parts of a trade document in step with its fields: the account name, what is
 * shown of the party, and the totals. An edit, a reset and a read all refresh the first two, and
 * the last two then go on to the base class. The totals run in one pass from the lines through
 * discount, carriage and cash to the balance, and end both in header fields and in the copy the
 * window reads.
 */
#include "documents/common/model/tradedocument.h"

#include "accounts/accountlookup.h"
#include "documents/common/model/amountinwords.h"
#include "platform/core/money.h"
#include "shell/appstate.h"

namespace kavri::documents {

TradeDocument::TradeDocument(db::Db& db, shell::AppState& state, const DocumentType& type,
                             ItemLines::Direction direction, Trade trade)
    : ItemDocument(db, state, type, direction, trade)
{
}

// The party and the account -------------------------------------------------------------------

void TradeDocument::fieldEdited(QStringView member)
{
    if (member == u"partyCode") {
        fillPartyDetails(partyCode());
        showParty(partyCode());
    } else if (member == side().accountMember) {
        showAccount();
    }
    // Runs for whichever member was edited, so discount, carriage and cash need no branch of their
    // own.
    computeTotals();
}

void TradeDocument::showAccount()
{
    const QString code = text(side().accountMember);
    // Text that is not a plain number is never looked up; like an unknown code it gives -1, which
    // empties the name instead of leaving the former account's.
    const int row = accounts::isPlainNumber(code) ? accounts::findAccount(state(), code) : -1;
    accountName_ = row < 0 ? QString() : state().AccountsRst.value(row, u"AccName").toString();
}

// New and opened documents --------------------------------------------------------------------

void TradeDocument::resetDocument()
{
    showAccount();
    showParty(QString());
    ItemDocument::resetDocument();
}

void TradeDocument::readDocument(const db::RowSet& header)
{
    showAccount();
    showParty(partyCode());
    ItemDocument::readDocument(header);
}

// Totals ----------------------------------------------------------------------------------------

void TradeDocument::computeTotals()
{
    Totals t;
    const LineTotals lineSums = lineTotals();
    t.grossTotal = lineSums.gross;
    t.discounts = lineSums.discounts;
    t.netOfDiscounts = lineSums.net;
    // The gross total is a whole number, halves to the even one; the
    // carriage keeps its cents.
    t.gTotal = roundHalfEven(t.netOfDiscounts - roundMoney(amount(u"discount")));
    // With lines of 1000.50 net and no discount, gTotal is 1000; carriage of 20.25 makes the net
    // total 1020.25.
    t.netTotal = roundMoney(t.gTotal + roundMoney(amount(u"carriage")));
    // A total too large for its box has no words: the save refuses it.
    const QString words = fitsAmountBox(t.netTotal) ? AmountInWords(t.netTotal) + QStringLiteral(" only.")
                                                    : QString();
    t.words = words.isEmpty() ? QString() : state().CurrencyName + QLatin1Char(' ') + words;
    if (receivesNetTotal())
        setField(u"received", t.netTotal);
    // Read after the cash box may have been filled above, so a document that receives its whole
    // net total ends with a balance of 0.
    t.balance = roundMoney(t.netTotal - roundMoney(amount(u"received")));
    setField(u"netTotal", t.netTotal);
    setField(u"balance", t.balance);
    // The header field holds the words alone; the currency name goes only into the copy in Totals.
    setField(u"words", words);
    totals_ = t;
}

QString TradeDocument::namedNarrative() const
{
    return partyName() + QStringLiteral(" - ") + lineNarrative();
}

} // namespace kavri::documents
