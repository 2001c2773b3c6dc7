/*
 * Holds the rules of a credit note given against an earlier invoice: finding that invoice,
 * checking the note, and turning it into header, ledger and ageing rows. sourceInvoice is the
 * common base, used by the checks, the open balance and the rows alike. refund and credited split
 * the note into cash paid back and the part credited to the customer, and both the postings and
 * checkSettlement rely on that split. validate runs the full set of checks, while checkInsideSave
 * repeats those that depend on other saved documents.
 */
#include "documents/pos_return/salereturn.h"

#include "accounts/accountlookup.h"
#include "platform/core/clock.h"
#include "platform/core/format.h"
#include "platform/core/money.h"
#include "platform/db/db.h"
#include "platform/db/dialect.h"
#include "shell/appstate.h"

namespace kavri::documents {

namespace {

// A number that names no invoice of the customer says so after the design's line.
Failure wrongInvoiceNumber(const QString& typed)
{
    // Text such as "12a" gets the first sentence alone; a proper number such as 450 that finds no
    // invoice gets the second one too.
    QString message = QStringLiteral("Sale invoice number must be a numeric figure.");
    if (accounts::isPlainNumber(typed))
        message += QStringLiteral(" No saved sale invoice of this customer in this year has the number %1.").arg(typed);
    return cannotSave(message).naming(QStringLiteral("invoiceNo"));
}

} // namespace

const QStringList& SaleReturn::noteTypes()
{
    // Position 1 must remain the rate adjustment, because noteType() reads the stored text "1" as
    // that type.
    static const QStringList types = {QStringLiteral("Sale Return (Increases Inventory)"),
                                      QStringLiteral("Rate Adjustment (No Change in Inventory)")};
    return types;
}

SaleReturn::SaleReturn(db::Db& db, shell::AppState& state)
    : SaleDocument(db, state, documentType(tran::SaleReturn), ItemLines::Direction::In)
{
}

int SaleReturn::noteType() const
{
    // Anything but "1", empty text included, counts as a goods return.
    return text(u"noteType").trimmed() == QLatin1String("1") ? RateAdjustment : GoodsReturn;
}

void SaleReturn::resetDocument()
{
    // Today is a starting value; ReturnSourceLookup replaces it with the invoice's own date once a
    // number is found.
    setField(u"invoiceDate", kavri::today().toString(Qt::ISODate));
    SaleDocument::resetDocument();
}

// The invoice returned against ------------------------------------------------------------------

// Sales tax invoices (31) and sale and point-of-sale invoices (32) are
// returned against alike; among several of one number, the customer's comes
// first.
std::optional<SaleReturn::SourceInvoice> SaleReturn::sourceInvoice(bool ofCustomer) const
{
    // Text that is no plain number ends the search before the database is asked, so toLongLong
    // below never meets it.
    const QString number = text(u"invoiceNo").trimmed();
    if (!accounts::isPlainNumber(number))
        return std::nullopt;
    const qint64 customer = accounts::isPlainNumber(partyCode()) ? partyCode().toLongLong() : 0;
    QString sql = QStringLiteral("SELECT TranNo, DocNo, TranDate, PartyCode2 FROM Transactions"
                                 " WHERE DocNo = ? AND TranType IN (?, ?) AND FYID = ? AND COALESCE(Cancel, 0) = 0");
    // The parameters follow the order of the question marks. With ofCustomer set, the customer is
    // therefore added twice, once for the filter and once for the ordering.
    QVariantList params = {number.toLongLong(), tran::SalesTaxInvoice, tran::SaleInvoice, state().CurrentFYID};
    if (ofCustomer) {
        sql += QStringLiteral(" AND PartyCode2 = ?");
        params << customer;
    }
    // After the customer's own invoices, the higher type wins and then the lowest TranNo: if one
    // customer has a number both as type 31 and as type 32, the type 32 invoice is taken.
    sql += QStringLiteral(" ORDER BY CASE WHEN PartyCode2 = ? THEN 0 ELSE 1 END, TranType DESC, TranNo LIMIT 1");
    params << customer;
    const auto r = db().rows(sql, params);
    if (r.isEmpty())
        return std::nullopt;
    return SourceInvoice{r.value(u"TranNo").toLongLong(), r.value(u"DocNo").toLongLong(),
                         db::sql::dateFrom(r.value(u"TranDate")), r.value(u"PartyCode2").toLongLong()};
}

bool SaleReturn::ReturnSourceLookup()
{
    // The search is not limited to the customer, so the date can be filled in before one is
    // chosen. When nothing is found the date stays as it was.
    const auto invoice = sourceInvoice(false);
    if (!invoice)
        return false;
    edit(u"invoiceDate", invoice->date.toString(Qt::ISODate));
    return true;
}

// No value means that no such invoice exists for this customer, which is different from an open
// balance of zero.
std::optional<double> SaleReturn::invoiceOpenBalance() const
{
    const auto invoice = sourceInvoice(true);
    if (!invoice)
        return std::nullopt;
    const AgeingKey key{invoice->docNo, QString(), invoice->date, invoice->party, state().CurrentFYID};
    return receivableFigures(db(), key, tranNo()).open();
}

// Checks ----------------------------------------------------------------------------------------

double SaleReturn::refund() const
{
    // Rounded before it is floored at zero, so a negative entry never turns into a cash posting;
    // validate refuses such an entry on its own.
    return std::max(roundMoney(amount(u"received")), 0.0);
}

double SaleReturn::credited() const
{
    return std::max(totals().balance, 0.0);
}

// A return names a saved invoice of the year that is not cancelled, and one
// of its own customer; any other number is a wrong invoice number.
Outcome SaleReturn::validate() const
{
    // An Outcome with a value is a refusal and ends the checks; an empty one lets them go on. The
    // order decides which message the user sees first.
    if (Outcome o = checkNumberAndDate())
        return o;
    // This first search accepts any customer's invoice, so a wrong number is reported before the
    // accounts are looked at. The stricter search follows once the customer is known to be filled
    // in.
    if (!sourceInvoice(false))
        return wrongInvoiceNumber(text(u"invoiceNo").trimmed());
    if (incomeName.isEmpty())
        return cannotSave(QStringLiteral("Select a correct income account."));
    if (partyName().isEmpty())
        return cannotSave(QStringLiteral("Select a correct customer. You may select Account Code '12001001' for a "
                                         "Walk-in (Cash) Customer.")).naming(QStringLiteral("partyCode"));
    const Totals& t = totals();
    // A walk-in customer has no account to carry a credit, so the cash paid must settle the note
    // exactly.
    if (walkIn() && t.balance != 0.0)
        return cannotSave(QStringLiteral("Select a correct customer to give credit for balance amount. Credit cannot be "
                                         "given to a Walk-in (Cash) Customer."));
    if (!sourceInvoice(true))
        return wrongInvoiceNumber(text(u"invoiceNo").trimmed());
    // The location must be filled in, whereas a blank job or employee passes and just an unmatched
    // entry is refused.
    if (!choiceId(u"location") || text(u"location").isEmpty())
        return cannotSave(QStringLiteral("Select a correct location of inventory.")).naming(QStringLiteral("location"));
    if (!choiceId(u"job"))
        return cannotSave(QStringLiteral("Select a correct job or leave it blank if you do not want to save a job reference.")).naming(QStringLiteral("job"));
    if (!choiceId(u"employee"))
        return cannotSave(QStringLiteral("Select a correct employee or leave it blank if you do not want to save an "
                                         "employee reference.")).naming(QStringLiteral("employee"));
    // Both sides are floored at zero for this comparison. A net total of -50 with nothing received
    // passes here and is refused further down with a message of its own.
    const double received = roundMoney(amount(u"received"));
    // As the boxes read: an amount shown in parentheses counts as nothing.
    if (std::max(t.netTotal, 0.0) < std::max(received, 0.0))
        return cannotSave(QStringLiteral("Amount paid cannot be greater then the total payable."));
    if (Outcome o = checkLines())
        return o;
    if (Outcome o = checkAmountsFit(QStringLiteral("credit note")))
        return o;
    // Postings must balance and settle nothing below zero.
    if (t.netTotal < 0)
        return cannotSave(QStringLiteral("The net total of the credit note cannot be less than zero."));
    if (received < 0)
        return cannotSave(QStringLiteral("The amount received cannot be less than zero."));
    if (amount(u"discount") < 0)
        return cannotSave(QStringLiteral("The additional discount cannot be less than zero.")).naming(QStringLiteral("discount"));
    return checkSettlement();
}

void SaleReturn::lockForSave(db::Transaction& tx) const
{
    // Locks the one party whose receivable checkSettlement measures.
    lockParties(tx, {partyCode().toLongLong()});
}

Outcome SaleReturn::checkInsideSave() const
{
    // Between validate and the save, another user may have cancelled the invoice or settled part
    // of it, so these two checks run again here.
    if (!sourceInvoice(true))
        return wrongInvoiceNumber(text(u"invoiceNo").trimmed());
    return checkSettlement();
}

// Goods come back, or a rate is allowed, in quantities above zero.
Outcome SaleReturn::checkLines() const
{
    for (int row : lines.keptRows())
        if (lines.quantity(row) <= 0)
            return cannotSave(QStringLiteral("The quantity of line %1 (%2) must be greater than zero.")
                                  .arg(row + 1)
                                  .arg(lines.value(row, QStringLiteral("ItemName")).toString()));
    return std::nullopt;
}

// The part of the note the customer's account takes lowers the invoice's
// receivable; it cannot lower it below nothing.
Outcome SaleReturn::checkSettlement() const
{
    if (cancelled)
        return std::nullopt;
    // A missing invoice passes here because both callers have already refused it. With 300 open, a
    // credit of 300 passes and 300.01 does not.
    const auto open = invoiceOpenBalance();
    if (!open || credited() <= *open)
        return std::nullopt;
    return cannotSave(QStringLiteral("The balance of this credit note (%1) is greater than the balance of sale invoice "
                                     "No. %2 (%3). Give the rest as amount received, or return less.")
                          .arg(fmt::number(credited(), fmt::BoxAmountGrouped), text(u"invoiceNo").trimmed(),
                               fmt::number(std::max(*open, 0.0), fmt::BoxAmountGrouped)));
}

// Postings --------------------------------------------------------------------------------------

// The return carries its invoice's number and date, whatever the boxes say,
// so that its ageing row joins the invoice's; a rate adjustment, and every
// return where purchases move no stock, leaves stock alone.
HeaderRow SaleReturn::headerRow() const
{
    // The base class fills the row first, and the values set below replace its own. noteType() is
    // stored as its number, so the values of those constants are part of the saved data.
    HeaderRow row = SaleDocument::headerRow();
    if (const auto invoice = sourceInvoice(true)) {
        row.set(QStringLiteral("D1"), QString::number(invoice->docNo));
        row.set(QStringLiteral("D1Date"), invoice->date.toString(Qt::ISODate));
    }
    row.set(QStringLiteral("InvLedger"), state().InvLedgerPurchase == 1 ? 1 : noteType());
    return row;
}

// Debits and credits must come out equal. Take goods of 480, carriage of 20, a net total of 500,
// 200 paid in cash and 300 credited: the debits are income 480, carriage 20 and customer 200, and
// the credits are cash 200 and customer 500, 700 on each side.
QList<LedgerLine> SaleReturn::ledgerLines() const
{
    const Totals& t = totals();
    const double cash = refund();
    const double owed = credited();
    const double carriage = roundMoney(amount(u"carriage"));
    const qint64 customer = partyCode().toLongLong();
    const QString narrative = lineNarrative();
    const QString named = namedNarrative();
    const QString carriageName = QStringLiteral("Carriage & Freight Outwards");
    QList<LedgerLine> out;
    out << LedgerLine::debit(text(u"incomeCode").toLongLong(), incomeName, named, t.gTotal);
    if (carriage > 0)
        out << LedgerLine::debit(CarriageOutwardsAcc, carriageName, named, carriage);
    // Negative carriage changes sides and is posted as a positive amount: -20 becomes a credit of
    // 20.
    if (carriage < 0)
        out << LedgerLine::credit(CarriageOutwardsAcc, carriageName, named, -carriage);
    // Needed just when the note is split, because the customer is then credited with the whole net
    // total below; a note paid fully in cash does not touch the customer's account.
    if (cash > 0 && owed > 0)
        out << LedgerLine::debit(customer, partyName(), narrative, cash);
    if (cash > 0)
        out << LedgerLine::credit(CashInHandAcc, QStringLiteral("Cash in Hand"),
                                  partyName() + QStringLiteral(" - Invoice No ") + docNo + QLatin1Char('/')
                                      + text(u"invoiceNo").trimmed(),
                                  cash);
    if (owed > 0)
        out << LedgerLine::credit(customer, partyName(), narrative, t.netTotal);
    return out;
}

// The return's row in its invoice's receivable: the note's amount returned,
// the cash paid back as a negative payment, and the rest off the invoice.
QList<AgeingRow> SaleReturn::ageingRows() const
{
    if (cancelled)
        return {};
    const auto invoice = sourceInvoice(true);
    AgeingRow r;
    // Number and date come from the invoice found; the typed values serve when there is none.
    // left(10) keeps the date part of an ISO text that also carries a time.
    r.docNo = invoice ? invoice->docNo : text(u"invoiceNo").trimmed().toLongLong();
    r.tranDate = invoice ? invoice->date : QDate::fromString(text(u"invoiceDate").left(10), Qt::ISODate);
    r.docNo2 = docNo.trimmed().toLongLong();
    r.tranDate2 = date;
    r.partyCode = partyCode().toLongLong();
    r.tranType = tranType();
    // For a note of 500 with 200 paid back, returned is 500, payment is -200 and totPayment is
    // 300, the sum of the two.
    r.returned = totals().netTotal;
    r.payment = -refund();
    r.totPayment = credited();
    r.fyid = state().CurrentFYID;
    return {r};
}

} // namespace kavri::documents
