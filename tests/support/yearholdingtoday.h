#pragma once

#include "platform/db/db.h"
#include "platform/db/dialect.h"
#include "shell/linecopies.h"
#include "support/signedinbook.h"

#include <QDate>

namespace kavri::test {

// Moves the signed-in year of a fresh book by whole years, with its opening
// and closing-stock vouchers, so that it holds today: a test of what is
// dated today (a conversion) then holds on any day. Nothing moves while
// today lies in the year already.
inline void moveYearToHoldToday(SignedInBook& b)
{
    const QDate today = QDate::currentDate();
    int years = today.year() - b.state.FYStartDate.year();
    if (b.state.FYStartDate.addYears(years) > today)
        --years;
    if (years == 0)
        return;
    db::Db& d = b.db();
    const QDate start = b.state.FYStartDate.addYears(years);
    const QDate end = b.state.FYEndDate.addYears(years);
    d.exec(QStringLiteral("UPDATE FinancialYear SET FinancialYearStart = ?, FinancialYearEnd = ? WHERE FYID = ?"),
           {start.toString(Qt::ISODate), end.toString(Qt::ISODate), b.state.CurrentFYID});
    const auto vouchers = d.rows(QStringLiteral("SELECT TranNo, TranDate FROM Transactions WHERE FYID = ? ORDER BY TranNo"),
                                 {b.state.CurrentFYID});
    for (int i = 0; i < vouchers.count(); ++i) {
        const qint64 tranNo = vouchers.value(i, u"TranNo").toLongLong();
        d.exec(QStringLiteral("UPDATE Transactions SET TranDate = ? WHERE TranNo = ?"),
               {db::sql::dateFrom(vouchers.value(i, u"TranDate")).addYears(years), tranNo});
        shell::refreshLineCopies(d, tranNo);
    }
    b.state.FYStartDate = start;
    b.state.FYEndDate = end;
}

} // namespace kavri::test
