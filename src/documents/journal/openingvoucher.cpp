/*
 * Finds a year's opening voucher, and makes the signed-in year's when it is missing by way of the
 * financial-years model.
 */
#include "documents/journal/openingvoucher.h"

#include "documents/common/model/documenttypes.h"
#include "platform/db/db.h"
#include "shell/appstate.h"
#include "shell/financialyearsmodel.h"

namespace kavri::documents {

qint64 openingVoucherOf(db::Db& db, int fyid)
{
    return db.scalar(QStringLiteral("SELECT TranNo FROM Transactions WHERE TranType = ? AND FYID = ? "
                                    "ORDER BY DocNo, TranNo LIMIT 1"),
                     {tran::OpeningBalance, fyid})
        .toLongLong();
}

qint64 ensureOpeningVoucher(db::Db& db, const shell::AppState& state)
{
    if (const qint64 voucher = openingVoucherOf(db, state.CurrentFYID))
        return voucher;
    shell::FinancialYearsModel(db, state)
        .writeVoucher(state.CurrentFYID, tran::OpeningBalance, state.FYStartDate, state.FYEndDate);
    // The number is read back with the same query that later lookups use, so the caller and those
    // lookups agree on the voucher.
    return openingVoucherOf(db, state.CurrentFYID);
}

} // namespace kavri::documents
