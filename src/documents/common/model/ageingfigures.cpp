/*
 * Sums what the ageing rows of one receivable or payable owe and settle, and uses such sums to
 * decide whether an edited document may still be saved. receivableFigures and payableFigures
 * differ in table and key but share one SELECT list and one reader, figures(). keepSettledWhole
 * reads no database: the caller passes in the settled sum, the stored key and the new one.
 */
#include "documents/common/model/ageingfigures.h"

#include "platform/core/format.h"
#include "platform/core/money.h"
#include "platform/db/db.h"

namespace kavri::documents {

namespace {

AgeingFigures figures(db::Db& db, const QString& sql, const QVariantList& params)
{
    const auto r = db.rows(sql, params);
    return {roundMoney(r.value(u"owed").toDouble()), roundMoney(r.value(u"settled").toDouble())};
}

const QString Sums = QStringLiteral("SELECT SUM(COALESCE(a.TrAmount, 0)) AS owed, SUM(COALESCE(a.TotPayment, 0)) AS settled");

} // namespace

double AgeingFigures::open() const
{
    return roundMoney(owed - settled);
}

AgeingFigures receivableFigures(db::Db& db, const AgeingKey& key, qint64 leaveOutTranNo)
{
    return figures(db,
                   Sums + QStringLiteral(" FROM AgingDr a JOIN Transactions t ON t.TranNo = a.TranNo"
                                         " WHERE a.DocNo = ? AND a.TranDate = ? AND a.PartyCode = ? AND a.FYID = ?"
                                         " AND COALESCE(t.Cancel, 0) = 0 AND a.TranNo <> ?"),
                   {key.docNo, key.date, key.party, key.fyid, leaveOutTranNo});
}

AgeingFigures payableFigures(db::Db& db, const AgeingKey& key, qint64 leaveOutTranNo)
{
    // The parameters follow the order of the question marks. COALESCE is needed because a NULL
    // VendorInvNo would equal nothing, not even another NULL, and its rows would drop out of the
    // sums.
    return figures(db,
                   Sums + QStringLiteral(" FROM AgingCr a JOIN Transactions t ON t.TranNo = a.TranNo"
                                         " WHERE a.DocNo = ? AND COALESCE(a.VendorInvNo, '') = ? AND a.TranDate = ?"
                                         " AND a.PartyCode = ? AND a.FYID = ? AND COALESCE(t.Cancel, 0) = 0"
                                         " AND a.TranNo <> ?"),
                   {key.docNo, key.vendorInvNo, key.date, key.party, key.fyid, leaveOutTranNo});
}

Outcome keepSettledWhole(const SettledDocument& d, const AgeingKey& now, bool cancelled, double owedNow)
{
    if (d.settled == 0.0)
        return std::nullopt;
    // The year is not compared; the other four parts of the key and the cancel mark are.
    if (cancelled || now.docNo != d.stored.docNo || now.vendorInvNo != d.stored.vendorInvNo || now.date != d.stored.date
        || now.party != d.stored.party)
        return cannotSave(QStringLiteral("%1 No. %2 is settled by other documents (%3) by %4. While they settle it, it "
                                         "cannot be cancelled, and its %5 stay as they are.")
                              .arg(d.what)
                              .arg(d.stored.docNo)
                              .arg(d.others, fmt::number(d.settled, fmt::BoxAmountGrouped), d.keyWords));
    // With 300.00 settled, a new balance of 250.00 is refused and one of exactly 300.00 passes.
    if (roundMoney(owedNow) < d.settled)
        return cannotSave(QStringLiteral("Other documents (%1) have settled %2 of this %3. Its balance cannot be less "
                                         "than that.")
                              .arg(d.others, fmt::number(d.settled, fmt::BoxAmountGrouped), d.noun));
    return std::nullopt;
}

} // namespace kavri::documents
