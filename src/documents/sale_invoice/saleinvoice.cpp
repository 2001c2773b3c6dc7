/*
 * Checks a sale invoice before saving and works out what it posts to the ledger and to the
 * receivables. Reading a stored invoice keeps its balance and its key as saved; the checks then
 * compare these with the values now typed, so a change of number, date or customer can be told
 * from the original. validate runs the refusals, saveQuestion may ask about the credit limit, and
 * ledgerLines and ageingRows build the postings from the same totals. resetDocument clears the
 * stored balance, so that a new invoice starts from zero.
 */
#include "documents/sale_invoice/saleinvoice.h"

#include "platform/core/money.h"
#include "shell/appstate.h"

namespace kavri::documents {

SaleInvoice::SaleInvoice(db::Db& db, shell::AppState& state) : SaleInvoice(db, state, documentType(tran::SaleInvoice)) {}

SaleInvoice::SaleInvoice(db::Db& db, shell::AppState& state, const DocumentType& type) : SaleDocument(db, state, type) {}

int SaleInvoice::invoiceType() const
{
    const QString type = text(u"invoiceType");
    // Text other than "0" and "2", empty text included, counts as type 1, so the result can serve
    // as an index from 0 to 2.
    return type == QLatin1String("0") ? 0 : (type == QLatin1String("2") ? 2 : 1);
}

// New and opened invoices ---------------------------------------------------------------------

void SaleInvoice::resetDocument()
{
    storedBalance_ = 0;
    SaleDocument::resetDocument();
}

void SaleInvoice::readDocument(const db::RowSet& header)
{
    // This balance is kept apart from the totals, which change as lines are edited;
    // creditLimitQuestion subtracts it later.
    storedBalance_ = header.value(u"Balance").toDouble();
    storedKey_ = {storedDocNo(), QString(), date, header.value(u"PartyCode2").toLongLong(), state().CurrentFYID};
    SaleDocument::readDocument(header);
}

// Saving ----------------------------------------------------------------------------------------

Outcome SaleInvoice::validate() const
{
    // The first refusal ends the checks, so the order decides which message the user sees when
    // several things are wrong.
    if (Outcome o = checkNumberAndDate())
        return o;
    if (incomeName.isEmpty())
        return cannotSave(QStringLiteral("Select a correct income account."));
    if (partyName().isEmpty())
        return cannotSave(QStringLiteral("Select a correct customer. You may select Account Code '12001001' for a "
                                         "Walk-in (Cash) Customer.")).naming(QStringLiteral("partyCode"));
    const Totals& t = totals();
    const bool owes = t.balance != 0.0;
    if (walkIn() && owes)
        return cannotSave(QStringLiteral("Select a correct customer to give debit for balance amount. Debit cannot be "
                                         "given to a Walk-in (Cash) Customer."));
    if (owes && invoiceType() == 0)
        return cannotSave(QStringLiteral("You are saving a Point of Sale Invoice. You must receive full amount of invoice."));
    // The extra test for empty text makes the location compulsory; job and employee lack it
    // because they may stay blank.
    if (!choiceId(u"location") || text(u"location").isEmpty())
        return cannotSave(QStringLiteral("Select a correct location of inventory.")).naming(QStringLiteral("location"));
    if (!choiceId(u"job"))
        return cannotSave(QStringLiteral("Select a correct job or leave it blank if you do not want to save a job reference.")).naming(QStringLiteral("job"));
    if (!choiceId(u"employee"))
        return cannotSave(QStringLiteral("Select a correct employee or leave it blank if you do not want to save an "
                                         "employee reference.")).naming(QStringLiteral("employee"));
    // Both sides are floored at zero, so a net total of -5 with nothing received passes here (0 <
    // 0 is false) and gets the clearer refusal about the net total further down.
    const double received = roundMoney(amount(u"received"));
    // As the boxes read: an amount shown in parentheses counts as nothing.
    if (std::max(t.netTotal, 0.0) < std::max(received, 0.0))
        return cannotSave(QStringLiteral("Amount received cannot be greater then the total receivable."));
    if (Outcome o = checkAmountsFit(QStringLiteral("invoice")))
        return o;
    // Postings must balance and settle nothing below zero.
    if (t.netTotal < 0)
        return cannotSave(QStringLiteral("The net total of the invoice cannot be less than zero."));
    if (received < 0)
        return cannotSave(QStringLiteral("The amount received cannot be less than zero."));
    if (amount(u"discount") < 0)
        return cannotSave(QStringLiteral("The additional discount cannot be less than zero.")).naming(QStringLiteral("discount"));
    // Comes last because it may read the database, while the tests above mostly use values at
    // hand.
    return checkSettledWhole();
}

Outcome SaleInvoice::checkSettledWhole() const
{
    // Sets the invoice as stored against the key, cancel mark and balance about to be saved.
    return keepSettledWhole(settledDocument(), key(), cancelled, totals().balance);
}

// What receipts and returns settle is read under the lock of the customer
// the invoice was saved for.
void SaleInvoice::lockForSave(db::Transaction& tx) const
{
    // The stored party is locked, not the one typed: after a change of customer the existing
    // settlements still belong to the old one.
    lockParties(tx, {storedKey_.party});
}

AgeingKey SaleInvoice::key() const
{
    // The key as it would be saved now, in the same field order as storedKey_, so that the two can
    // be compared.
    return {docNo.trimmed().toLongLong(), QString(), date, partyCode().toLongLong(), state().CurrentFYID};
}

SettledDocument SaleInvoice::settledDocument() const
{
    // A new invoice cannot have been settled yet, so the figures are read just for a stored one,
    // and under its stored key, since the typed key may already differ.
    const double settled = adding() ? 0.0 : receivableFigures(db(), storedKey_, tranNo()).settled;
    return {QStringLiteral("Sale invoice"), QStringLiteral("invoice"), QStringLiteral("receipts or returns"),
            QStringLiteral("number, date and customer"), storedKey_, settled};
}

std::optional<QString> SaleInvoice::creditLimitQuestion() const
{
    const double balance = totals().balance;
    // A fully paid invoice adds no debt, and a limit of zero or less means that no limit is
    // applied.
    if (balance == 0.0 || PartyCreditLimit <= 0)
        return std::nullopt;
    // When an invoice is edited, its old balance is taken out of the year balance so that it is
    // not counted twice. With a limit of 1000, a year balance of 900, an old balance of 300 and a
    // new one of 450, the customer would owe 900 - 300 + 450 = 1050, and the question is asked.
    const double owed = adding() ? balance + PartyBalanceAmount : PartyBalanceAmount - storedBalance_ + balance;
    if (roundMoney(owed) <= roundMoney(PartyCreditLimit))
        return std::nullopt;
    return QStringLiteral("This will increase the balance of party from assigned credit limit. Do you want to continue?");
}

std::optional<Failure> SaleInvoice::saveQuestion() const
{
    if (const auto q = creditLimitQuestion())
        return Failure{QStringLiteral("Credit Limit Increase"), *q};
    return std::nullopt;
}

QList<LedgerLine> SaleInvoice::ledgerLines() const
{
    // An amount below zero posts nothing of its own, as the boxes read it.
    const double received = std::max(roundMoney(amount(u"received")), 0.0);
    const double balance = std::max(totals().balance, 0.0);
    const double carriage = roundMoney(amount(u"carriage"));
    const qint64 customer = partyCode().toLongLong();
    const QString narrative = lineNarrative();
    const QString named = namedNarrative();
    QList<LedgerLine> out;
    if (received > 0)
        out << LedgerLine::debit(CashInHandAcc, QStringLiteral("Cash in Hand"),
                                 partyName() + QStringLiteral(" - Invoice No ") + docNo, received);
    // The customer is debited with the whole net total and then credited with what he paid. For a
    // net total of 1000 with 400 received, cash is debited 400, the customer 1000 and credited
    // 400, which leaves him owing 600. When 1000 is received the balance is 0, and cash alone is
    // debited.
    if (balance > 0)
        out << LedgerLine::debit(customer, partyName(), narrative, totals().netTotal);
    if (received > 0 && balance > 0)
        out << LedgerLine::credit(customer, partyName(), narrative, received);
    out << LedgerLine::credit(text(u"incomeCode").toLongLong(), incomeName, named, totals().gTotal);
    if (carriage > 0)
        out << LedgerLine::credit(CarriageOutwardsAcc, QStringLiteral("Carriage & Freight Outwards"), named, carriage);
    // Ledger amounts are posted as positive figures, so a carriage of -50 becomes a debit of 50.
    if (carriage < 0)
        out << LedgerLine::debit(CarriageOutwardsAcc, QStringLiteral("Carriage & Freight Outwards"), named, -carriage);
    return out;
}

QList<AgeingRow> SaleInvoice::ageingRows() const
{
    // A cancelled invoice leaves no receivable, hence the empty list.
    if (cancelled)
        return {};
    AgeingRow r;
    // Both number fields and both date fields take the invoice's own values, so the row refers to
    // itself.
    r.docNo = r.docNo2 = docNo.toLongLong();
    r.tranDate = r.tranDate2 = date;
    r.partyCode = partyCode().toLongLong();
    r.tranType = tranType();
    r.trAmount = totals().netTotal;
    r.payment = r.totPayment = roundMoney(amount(u"received"));
    r.fyid = state().CurrentFYID;
    return {r};
}

} // namespace kavri::documents
