/*
 * Carries a purchase bill from its stored header to its postings. Reading a document fixes
 * storedKey_, the key its payable was saved under, while key() is rebuilt from the present fields;
 * checkSettlement() hands both to keepSettledWhole() along with what other documents have settled.
 * An existing bill must therefore pass through readDocument() before it is checked or locked.
 * ledgerLines() and ageingRows() take cash and net total from the same base methods, so the ledger
 * and the payable agree.
 */
#include "documents/purchase/purchasebill.h"

#include "accounts/accountlookup.h"
#include "documents/common/model/orderlookup.h"
#include "platform/core/format.h"
#include "platform/core/money.h"
#include "platform/db/db.h"
#include "platform/db/dialect.h"
#include "shell/appstate.h"

namespace kavri::documents {

PurchaseBill::PurchaseBill(db::Db& db, shell::AppState& state)
    : PurchaseDocument(db, state, documentType(tran::PurchaseBill), ItemLines::Direction::In,
                       {QStringLiteral("Select a correct vendor. You may select Account Code '21001001' for a Retail / "
                                       "Cash Purchase."),
                        QStringLiteral("Select a correct vendor to give credit for balance amount. Credit cannot be "
                                       "given to a Retail / Cash Purchase Account."),
                        QStringLiteral("Amount paid cannot be greater then the total payable."),
                        QStringLiteral("bill"), QStringLiteral("amount paid")})
{
}

bool PurchaseBill::PurchaseOrderLookup()
{
    const auto ordered = purchaseOrderDate(db(), state().CurrentFYID, text(u"orderNo"));
    if (!ordered)
        return false;
    edit(u"orderDate", orderDateText(*ordered));
    return true;
}

// Settlements -----------------------------------------------------------------------------------

AgeingKey PurchaseBill::key() const
{
    // The invoice number is the one cut to its column; the full text of an overlong number would
    // differ from the stored value in storedKey_ although nobody had changed it.
    return {docNo.trimmed().toLongLong(), vendorInvoiceNo(), date, partyCode().toLongLong(),
            state().CurrentFYID};
}

void PurchaseBill::readDocument(const db::RowSet& header)
{
    // Taken from the header row and not from the fields, so that later edits of number, date,
    // vendor or invoice number leave the saved key as it was.
    storedKey_ = {storedDocNo(), header.value(u"D1").toString(), db::sql::dateFrom(header.value(u"TranDate")),
                  header.value(u"PartyCode2").toLongLong(), state().CurrentFYID};
    PurchaseDocument::readDocument(header);
}

double PurchaseBill::settledByOthers() const
{
    // Passing tranNo() leaves out the bill's own row, whose TotPayment is the cash paid at once,
    // so only other documents' settlements count.
    return adding() ? 0.0 : payableFigures(db(), storedKey_, tranNo()).settled;
}

SettledDocument PurchaseBill::settledDocument() const
{
    return {QStringLiteral("Purchase bill"), QStringLiteral("bill"), QStringLiteral("returns or payments"),
            QStringLiteral("number, date, vendor and vendor invoice number"), storedKey_, settledByOthers()};
}

// What returns and payments settle is read under the lock of the vendor the
// bill was saved for.
void PurchaseBill::lockForSave(db::Transaction& tx) const
{
    lockParties(tx, {storedKey_.party});
}

Outcome PurchaseBill::checkSettlement() const
{
    // The last figure is what the bill leaves open after its own cash: a net total of 1050 with
    // 400 paid gives 650.
    return keepSettledWhole(settledDocument(), key(), cancelled, totals().netTotal - cash());
}

// Postings --------------------------------------------------------------------------------------

QList<LedgerLine> PurchaseBill::ledgerLines() const
{
    const double paid = cash();
    const double balance = owed();
    const double carriage = roundMoney(amount(u"carriage"));
    const qint64 vendor = partyCode().toLongLong();
    const QString narrative = lineNarrative();
    const QString named = namedNarrative();
    const QString carriageName = QStringLiteral("Carriage & Freight Inwards");
    QList<LedgerLine> out;
    // Example: gross 1000, carriage 50, net 1050, paid 400, balance 650. Debits are expense 1000,
    // carriage 50 and vendor 400; credits are cash 400 and vendor 1050, so both sides come to 1450
    // and the vendor keeps a credit of 650. Paid in full, the bill posts no vendor line at all,
    // only 1050 out of cash.
    out << LedgerLine::debit(text(u"expenseCode").toLongLong(), expenseName, named, totals().gTotal);
    if (carriage > 0)
        out << LedgerLine::debit(CarriageInwardsAcc, carriageName, named, carriage);
    // A negative carriage changes sides and is posted as a positive credit.
    if (carriage < 0)
        out << LedgerLine::credit(CarriageInwardsAcc, carriageName, named, -carriage);
    if (paid > 0 && balance > 0)
        out << LedgerLine::debit(vendor, partyName(), narrative, paid);
    if (paid > 0)
        out << LedgerLine::credit(CashInHandAcc, QStringLiteral("Cash in Hand"),
                                  partyName() + QStringLiteral(" - Invoice No ") + docNo + QLatin1Char('/')
                                      + text(u"vendorInvoiceNo"),
                                  paid);
    if (balance > 0)
        out << LedgerLine::credit(vendor, partyName(), narrative, totals().netTotal);
    return out;
}

// The bill's payable: what it owes and what was paid at once.
QList<AgeingRow> PurchaseBill::ageingRows() const
{
    if (cancelled)
        return {};
    AgeingRow r;
    r.payable = true;
    // A bill heads its own payable, so both number and date pairs are its own; a return puts its
    // bill's number in docNo and its own in docNo2.
    r.docNo = r.docNo2 = docNo.trimmed().toLongLong();
    r.vendorInvNo = vendorInvoiceNo();
    r.tranDate = r.tranDate2 = date;
    r.partyCode = partyCode().toLongLong();
    r.tranType = tranType();
    r.trAmount = totals().netTotal;
    r.payment = r.totPayment = cash();
    r.fyid = state().CurrentFYID;
    return {r};
}

} // namespace kavri::documents
