#include "documents/sale_invoice/conversion.h"

#include "documents/sale_invoice/saleinvoice.h"
#include "platform/core/clock.h"
#include "platform/db/db.h"
#include "shell/appstate.h"

#include <QTime>

namespace kavri::documents {

namespace {

bool alreadyConverted(db::Db& db, const SaleInvoice& invoice, DispatchDocument::Kind kind, int fyid)
{
    if (kind == DispatchDocument::Kind::OutwardGatePass)
        return invoice.text(u"conversionRef").startsWith(QLatin1String("O.G.P. No."));
    bool numeric = false;
    const qint64 challan = invoice.text(u"challanNo").trimmed().toLongLong(&numeric);
    return numeric && db.scalar(QStringLiteral("SELECT COUNT(*) FROM Transactions WHERE TranType = ? AND FYID = ? AND DocNo = ?"),
                                {tran::DeliveryChallan, fyid, challan}).toInt() > 0;
}

// The challan or gate pass a person would have typed from the invoice: its
// customer, references, job, location and lines, dated today.
void fill(DispatchDocument& target, const SaleInvoice& invoice)
{
    target.copyFieldsFrom(invoice);
    target.setField(u"supplyTime", QTime::currentTime().toString(QStringLiteral("HH:mm:ss")));
    target.lines.copyFrom(invoice.lines);
    target.recomputeTotals();
}

void writeBackReference(db::Db& db, const DispatchDocument& target, qint64 invoiceTranNo)
{
    if (target.kind() == DispatchDocument::Kind::DeliveryChallan)
        db.update(QStringLiteral("Transactions"), {QStringLiteral("D2"), QStringLiteral("D2Date")},
                  {target.docNo, kavri::today().toString(QStringLiteral("dd-MM-yyyy"))},
                  QStringLiteral("TranNo = ?"), {invoiceTranNo});
    else
        db.update(QStringLiteral("Transactions"), {QStringLiteral("Text10")},
                  {QStringLiteral("O.G.P. No. ") + target.docNo}, QStringLiteral("TranNo = ?"), {invoiceTranNo});
}

} // namespace

Outcome convertSaleInvoice(db::Db& db, shell::AppState& state, qint64 invoiceTranNo, DispatchDocument::Kind kind,
                           ConvertedDocument* made)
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
        writeBackReference(db, target, invoiceTranNo);
        tx.commit();
    } catch (const db::DbError& e) {
        return cannotSave(e);
    }
    if (made)
        *made = {target.tranType(), target.LastSavedTranNo, target.docNo};
    return std::nullopt;
}

} // namespace kavri::documents
