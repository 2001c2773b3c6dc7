/*
 * Adds up what the ageing rows of one payable owe and settle, and derives the open balance from
 * the two sums.
 */
#include "documents/purchase/payables.h"

#include "platform/core/money.h"
#include "platform/db/db.h"

namespace kavri::documents {

double PayableFigures::open() const
{
    // Not held at zero: 1000 owed and 1200 settled give -200.
    return roundMoney(owed - settled);
}

PayableFigures payableFigures(db::Db& db, const PayableKey& key, qint64 leaveOutTranNo)
{
    const auto r = db.rows(
        QStringLiteral("SELECT SUM(COALESCE(a.TrAmount, 0)) AS owed, SUM(COALESCE(a.TotPayment, 0)) AS settled"
                       " FROM AgingCr a JOIN Transactions t ON t.TranNo = a.TranNo"
                       " WHERE a.DocNo = ? AND a.VendorInvNo = ? AND a.TranDate = ? AND a.PartyCode = ? AND a.FYID = ?"
                       " AND COALESCE(t.Cancel, 0) = 0 AND a.TranNo <> ?"),
        {key.docNo, key.vendorInvNo, key.date, key.party, key.fyid, leaveOutTranNo});
    // With no matching row both SUMs are NULL and read as 0, so an unknown key owes and settles
    // nothing.
    return {roundMoney(r.value(u"owed").toDouble()), roundMoney(r.value(u"settled").toDouble())};
}

} // namespace kavri::documents
