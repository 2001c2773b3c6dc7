/*
 * Asks for confirmation and empties the signed-in year through one savedOrRefused call, which
 * removes its documents and ageing rows and then writes a fresh opening voucher.
 */
#include "documents/journal/yearclearing.h"

#include "documents/common/model/documenttypes.h"
#include "platform/db/db.h"
#include "shell/appstate.h"
#include "shell/financialyearsmodel.h"

namespace kavri::documents {

Failure clearTransactionsQuestion()
{
    return {QStringLiteral("Confirmation"),
            QStringLiteral("Are you sure, you want to clear your transactions? This is an irreversible process and you "
                           "would not be able to recover your transactions once cleared.")};
}

Outcome clearYear(db::Db& db, const shell::AppState& state)
{
    const int year = state.CurrentFYID;
    return savedOrRefused(db, [&] {
        // The old opening voucher goes here too, as it is not among the excepted types. The new
        // one must therefore be written after this step, or it would be deleted with the rest.
        db.remove(QStringLiteral("Transactions"), QStringLiteral("FYID = ? AND TranType NOT IN (?, ?)"),
                  {year, tran::ClosingBalance, tran::BillOfMaterial});
        db.remove(QStringLiteral("AgingDr"), QStringLiteral("FYID = ?"), {year});
        db.remove(QStringLiteral("AgingCr"), QStringLiteral("FYID = ?"), {year});
        shell::FinancialYearsModel(db, state)
            .writeVoucher(year, tran::OpeningBalance, state.FYStartDate, state.FYEndDate);
    });
}

} // namespace kavri::documents
