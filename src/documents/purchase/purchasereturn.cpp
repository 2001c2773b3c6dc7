#include "documents/purchase/purchasereturn.h"

#include "accounts/accountlookup.h"
#include "platform/core/clock.h"
#include "platform/core/format.h"
#include "platform/core/money.h"
#include "platform/db/db.h"
#include "platform/db/dialect.h"
#include "shell/appstate.h"

namespace kavri::documents {

namespace {

// A number that names no bill of the vendor says so after the design's line.
Failure wrongPurchaseNumber(const QString& typed)
{
    QString message = QStringLiteral("Purchase number must be a numeric figure.");
    if (accounts::isPlainNumber(typed))
        message += QStringLiteral(" No saved purchase bill of this vendor in this year has the number %1.").arg(typed);
    return cannotSave(message).naming(QStringLiteral("billNo"));
}

} // namespace

PurchaseReturn::PurchaseReturn(db::Db& db, shell::AppState& state)
    : PurchaseDocument(db, state, documentType(tran::PurchaseReturn), ItemLines::Direction::Out,
                       {QStringLiteral("Select a correct vendor. You may select Account Code '21001001' for a Retail / "
                                       "Cash Purchase Return."),
                        QStringLiteral("Select a correct vendor to give debit for balance amount. Debit cannot be "
                                       "given to a Retail / Cash Purchase account."),
                        QStringLiteral("Amount received cannot be greater then the total receivable."),
                        QStringLiteral("debit note"), QStringLiteral("amount received")})
{
}

int PurchaseReturn::noteType() const
{
    return text(u"noteType").trimmed() == QLatin1String("1") ? RateAdjustment : GoodsReturn;
}

void PurchaseReturn::resetDocument()
{
    setField(u"billDate", kavri::today().toString(Qt::ISODate));
    PurchaseDocument::resetDocument();
}

// The bill returned against ------------------------------------------------------------------

// Purchases with sales tax (21) are bills too; among several of one number,
// the vendor's comes first.
std::optional<PurchaseReturn::SourceBill> PurchaseReturn::sourceBill(bool ofVendor) const
{
    const QString number = text(u"billNo").trimmed();
    if (!accounts::isPlainNumber(number))
        return std::nullopt;
    const qint64 vendor = accounts::isPlainNumber(partyCode()) ? partyCode().toLongLong() : 0;
    QString sql = QStringLiteral("SELECT TranNo, DocNo, TranDate, D1, D1Date, PartyCode2 FROM Transactions"
                                 " WHERE DocNo = ? AND TranType IN (?, ?) AND FYID = ? AND COALESCE(Cancel, 0) = 0");
    QVariantList params = {number.toLongLong(), tran::PurchaseWithTax, tran::PurchaseBill, state().CurrentFYID};
    if (ofVendor) {
        sql += QStringLiteral(" AND PartyCode2 = ?");
        params << vendor;
    }
    sql += QStringLiteral(" ORDER BY CASE WHEN PartyCode2 = ? THEN 0 ELSE 1 END, TranType DESC, TranNo LIMIT 1");
    params << vendor;
    const auto r = db().rows(sql, params);
    if (r.isEmpty())
        return std::nullopt;
    return SourceBill{r.value(u"TranNo").toLongLong(),       r.value(u"DocNo").toLongLong(),
                      db::sql::dateFrom(r.value(u"TranDate")), r.value(u"D1").toString(),
                      r.value(u"D1Date").toString(),          r.value(u"PartyCode2").toLongLong()};
}

bool PurchaseReturn::ReturnSourceLookup()
{
    const auto bill = sourceBill(false);
    if (!bill)
        return false;
    edit(u"vendorInvoiceNo", bill->vendorInvNo);
    edit(u"vendorInvoiceDate", bill->vendorInvDate);
    edit(u"billDate", bill->date.toString(Qt::ISODate));
    return true;
}

AgeingKey PurchaseReturn::keyOf(const SourceBill& bill, int fyid)
{
    return {bill.docNo, bill.vendorInvNo, bill.date, bill.party, fyid};
}

std::optional<double> PurchaseReturn::billOpenBalance() const
{
    const auto bill = sourceBill(true);
    if (!bill)
        return std::nullopt;
    return payableFigures(db(), keyOf(*bill, state().CurrentFYID), tranNo()).open();
}

// Checks ----------------------------------------------------------------------------------------

// A return names a saved bill of the year that is not cancelled, and one of
// its own vendor; any other number is a wrong purchase number.
Outcome PurchaseReturn::checkReference() const
{
    return sourceBill(false) ? Outcome() : wrongPurchaseNumber(text(u"billNo").trimmed());
}

Outcome PurchaseReturn::checkReferenceParty() const
{
    return sourceBill(true) ? Outcome() : wrongPurchaseNumber(text(u"billNo").trimmed());
}

// The vendor's bills are read under his lock.
void PurchaseReturn::lockForSave(db::Transaction& tx) const
{
    lockParties(tx, {partyCode().toLongLong()});
}

// The part of the note the vendor's account takes lowers the bill's payable;
// it cannot lower it below nothing.
Outcome PurchaseReturn::checkSettlement() const
{
    if (cancelled)
        return std::nullopt;
    const auto open = billOpenBalance();
    if (!open || owed() <= *open)
        return std::nullopt;
    return cannotSave(QStringLiteral("The balance of this debit note (%1) is greater than the balance of purchase bill "
                                     "No. %2 (%3). Give the rest as amount received, or return less.")
                          .arg(fmt::number(owed(), fmt::BoxAmountGrouped), text(u"billNo").trimmed(),
                               fmt::number(std::max(*open, 0.0), fmt::BoxAmountGrouped)));
}

// Postings --------------------------------------------------------------------------------------

// The return carries the references of its bill, whatever the boxes say, so
// that its ageing row joins the bill's; a rate adjustment, and every return
// where purchases move no stock, leaves stock alone.
HeaderRow PurchaseReturn::headerRow() const
{
    HeaderRow row = PurchaseDocument::headerRow();
    if (const auto bill = sourceBill(true)) {
        row.set(QStringLiteral("D2"), QString::number(bill->docNo));
        row.set(QStringLiteral("D1"), bill->vendorInvNo);
        row.set(QStringLiteral("D1Date"), bill->vendorInvDate);
        row.set(QStringLiteral("D2Date"), bill->date.toString(Qt::ISODate));
    }
    row.set(QStringLiteral("InvLedger"), state().InvLedgerPurchase == 1 ? 1 : noteType());
    return row;
}

QList<LedgerLine> PurchaseReturn::ledgerLines() const
{
    const double refund = cash();
    const double balance = owed();
    const double carriage = roundMoney(amount(u"carriage"));
    const qint64 vendor = partyCode().toLongLong();
    const QString narrative = lineNarrative();
    const QString named = namedNarrative();
    const QString carriageName = QStringLiteral("Carriage & Freight Inwards");
    QList<LedgerLine> out;
    if (refund > 0)
        out << LedgerLine::debit(CashInHandAcc, QStringLiteral("Cash in Hand"),
                                 partyName() + QStringLiteral(" - Invoice No ") + docNo + QLatin1Char('/')
                                     + text(u"billNo") + QLatin1Char('/') + vendorInvoiceNo(),
                                 refund);
    if (balance > 0)
        out << LedgerLine::debit(vendor, partyName(), narrative, totals().netTotal);
    if (refund > 0 && balance > 0)
        out << LedgerLine::credit(vendor, partyName(), narrative, refund);
    out << LedgerLine::credit(text(u"expenseCode").toLongLong(), expenseName, named, totals().gTotal);
    if (carriage > 0)
        out << LedgerLine::credit(CarriageInwardsAcc, carriageName, named, carriage);
    if (carriage < 0)
        out << LedgerLine::debit(CarriageInwardsAcc, carriageName, named, -carriage);
    return out;
}

// The return's row in its bill's payable: the note's amount returned, the
// cash refunded as a negative payment, and the rest off the bill.
QList<AgeingRow> PurchaseReturn::ageingRows() const
{
    if (cancelled)
        return {};
    const auto bill = sourceBill(true);
    AgeingRow r;
    r.payable = true;
    r.docNo = bill ? bill->docNo : text(u"billNo").trimmed().toLongLong();
    r.vendorInvNo = bill ? bill->vendorInvNo : vendorInvoiceNo();
    r.tranDate = bill ? bill->date : QDate::fromString(text(u"billDate").left(10), Qt::ISODate);
    r.docNo2 = docNo.trimmed().toLongLong();
    r.tranDate2 = date;
    r.partyCode = partyCode().toLongLong();
    r.tranType = tranType();
    r.returned = totals().netTotal;
    r.payment = -cash();
    r.totPayment = owed();
    r.fyid = state().CurrentFYID;
    return {r};
}

} // namespace kavri::documents
