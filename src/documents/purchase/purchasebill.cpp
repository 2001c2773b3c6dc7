#include "documents/purchase/purchasebill.h"

#include "accounts/accountlookup.h"
#include "platform/core/format.h"
#include "platform/core/money.h"
#include "platform/db/db.h"
#include "platform/db/dialect.h"
#include "shell/appstate.h"

#include <QLocale>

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
    const QString number = text(u"orderNo").trimmed();
    if (!accounts::isPlainNumber(number))
        return false;
    const QVariant date = db().scalar(QStringLiteral("SELECT TranDate FROM Transactions WHERE DocNo = ? AND TranType = ? "
                                                     "AND FYID = ? AND COALESCE(Cancel, 0) = 0 ORDER BY TranNo LIMIT 1"),
                                      {number.toLongLong(), tran::PurchaseOrder, state().CurrentFYID});
    if (date.isNull())
        return false;
    edit(u"orderDate", QLocale().toString(db::sql::dateFrom(date), QLocale::ShortFormat));
    return true;
}

// Settlements -----------------------------------------------------------------------------------

PayableKey PurchaseBill::key() const
{
    return {docNo.trimmed().toLongLong(), vendorInvoiceNo(), date, partyCode().toLongLong(),
            state().CurrentFYID};
}

void PurchaseBill::readDocument(const db::RowSet& header)
{
    storedKey_ = {storedDocNo(), header.value(u"D1").toString(), db::sql::dateFrom(header.value(u"TranDate")),
                  header.value(u"PartyCode2").toLongLong(), state().CurrentFYID};
    PurchaseDocument::readDocument(header);
}

double PurchaseBill::settledByOthers() const
{
    return adding() ? 0.0 : payableFigures(db(), storedKey_, tranNo()).settled;
}

// A bill that returns or payments have settled keeps the key they found it
// by, stays in force, and owes at least what they settled.
Outcome PurchaseBill::checkSettlement() const
{
    const double settled = settledByOthers();
    if (settled == 0.0)
        return std::nullopt;
    const PayableKey now = key();
    if (cancelled || now.docNo != storedKey_.docNo || now.vendorInvNo != storedKey_.vendorInvNo
        || now.date != storedKey_.date || now.party != storedKey_.party)
        return cannotSave(QStringLiteral("Purchase bill No. %1 is settled by other documents (returns or payments) by %2. "
                                         "While they settle it, it cannot be cancelled, and its number, date, vendor "
                                         "and vendor invoice number stay as they are.")
                              .arg(storedKey_.docNo)
                              .arg(fmt::number(settled, fmt::BoxAmountGrouped)));
    if (roundMoney(totals().netTotal - cash()) < settled)
        return cannotSave(QStringLiteral("Other documents (returns or payments) have settled %1 of this bill. Its "
                                         "balance cannot be less than that.")
                              .arg(fmt::number(settled, fmt::BoxAmountGrouped)));
    return std::nullopt;
}

Outcome PurchaseBill::checkDelete() const
{
    if (Outcome o = PurchaseDocument::checkDelete())
        return o;
    if (settledByOthers() != 0.0)
        return cannotDelete(QStringLiteral("Purchase bill No. %1 is settled by other documents (returns or payments). "
                                           "Cancel or delete them before this bill.")
                                .arg(storedKey_.docNo));
    return std::nullopt;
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
    out << LedgerLine::debit(text(u"expenseCode").toLongLong(), expenseName, named, totals().gTotal);
    if (carriage > 0)
        out << LedgerLine::debit(CarriageInwardsAcc, carriageName, named, carriage);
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
