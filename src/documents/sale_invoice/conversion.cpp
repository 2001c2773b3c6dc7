#include "documents/sale_invoice/conversion.h"

#include "documents/common/amountinwords.h"
#include "documents/sale_invoice/saleinvoice.h"
#include "platform/db/db.h"
#include "platform/db/dialect.h"
#include "platform/ui/money.h"
#include "shell/appstate.h"

#include <QTime>

namespace kavri::documents {

namespace {

bool alreadyConverted(db::Db& db, const SaleInvoice& invoice, DispatchDocument::Kind kind, int fyid)
{
    if (kind == DispatchDocument::Kind::OutwardGatePass)
        return invoice.conversionRef.startsWith(QLatin1String("O.G.P. No."));
    bool numeric = false;
    const qint64 challan = invoice.d2.trimmed().toLongLong(&numeric);
    return numeric && db.scalar(QStringLiteral("SELECT COUNT(*) FROM Transactions WHERE TranType = ? AND FYID = ? AND DocNo = ?"),
                                {DispatchDocument::ChallanType, fyid, challan}).toInt() > 0;
}

void fill(DispatchDocument& target, const SaleInvoice& invoice)
{
    const bool challan = target.kind() == DispatchDocument::Kind::DeliveryChallan;
    const auto& t = invoice.totals();
    target.terms = invoice.terms;
    target.remarks = invoice.remarks;
    target.d1 = invoice.d1;
    target.d1Date = invoice.d1Date;
    target.d2 = challan ? QString() : invoice.d2;
    target.d2Date = challan ? QString() : invoice.d2Date;
    target.partyCode = invoice.partyCode.toLongLong();
    target.partyName = invoice.partyName;
    target.partyAddress = invoice.partyAddress;
    target.partyTel = invoice.partyTel;
    target.timeOfSupply = QTime::currentTime().toString(QStringLiteral("HH:mm:ss"));
    target.jobId = invoice.db().scalar(QStringLiteral("SELECT JobIDFrom FROM Transactions WHERE TranNo = ?"),
                                       {invoice.tranNo()}).toLongLong();
    target.locationId = invoice.db().scalar(QStringLiteral("SELECT LocationFrom FROM Transactions WHERE TranNo = ?"),
                                            {invoice.tranNo()}).toLongLong();
    const double lineValues = parseAmount(t.netOfDiscounts);
    target.trAmount = challan ? t.netTotalValue : lineValues;
    target.balance = lineValues;
    target.words = AmountInWords(leadingNumber(challan ? t.netTotal : t.netOfDiscounts)) + QStringLiteral(" only.");
    auto& from = invoice.lines;
    int row = 0;
    for (int source : from.keptRows()) {
        for (const char* column : {"ItemCode", "ItemName", "ProductSerials", "StockOut", "Unit", "Rate", "GrossAmt",
                                      "DiscRate", "DiscAmt", "ItemValue", "Packing"})
            target.lines.setValue(row, QString::fromLatin1(column), from.value(source, QString::fromLatin1(column)));
        ++row;
    }
}

} // namespace

Outcome convertSaleInvoice(db::Db& db, shell::AppState& state, qint64 invoiceTranNo, DispatchDocument::Kind kind,
                           qint64* newTranNo)
{
    SaleInvoice invoice(db, state);
    if (Outcome missing = invoice.open(invoiceTranNo))
        return missing;
    if (invoice.cancelled)
        return cannotSave(QStringLiteral("This sale invoice is cancelled. A cancelled sale invoice cannot be converted."));
    const bool challan = kind == DispatchDocument::Kind::DeliveryChallan;
    if (alreadyConverted(db, invoice, kind, state.CurrentFYID))
        return cannotSave(challan ? QStringLiteral("This sale invoice has already been converted into a delivery challan.")
                                  : QStringLiteral("This sale invoice has already been converted into an outward gate pass."));
    DispatchDocument target(db, state, kind);
    target.newDocument();
    fill(target, invoice);
    if (Outcome refused = target.validate())
        return refused;
    try {
        auto tx = db.transaction();
        if (Outcome refused = target.post()) {
            tx.rollback();
            return refused;
        }
        if (challan)
            db.update(QStringLiteral("Transactions"), {QStringLiteral("D2"), QStringLiteral("D2Date")},
                      {target.docNo, QDate::currentDate().toString(QStringLiteral("dd-MM-yyyy"))},
                      QStringLiteral("TranNo = ?"), {invoiceTranNo});
        else
            db.update(QStringLiteral("Transactions"), {QStringLiteral("Text10")},
                      {QStringLiteral("O.G.P. No. ") + target.docNo}, QStringLiteral("TranNo = ?"), {invoiceTranNo});
        tx.commit();
    } catch (const db::DbError& e) {
        return cannotSave(QStringLiteral("The sale invoice could not be converted, and nothing was written: %1").arg(e.message()));
    }
    if (newTranNo)
        *newTranNo = target.LastSavedTranNo;
    return std::nullopt;
}

} // namespace kavri::documents
