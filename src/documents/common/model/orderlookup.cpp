/*
 * Finds the date of an order in the Transactions table, by the reference text in D1 for a sale
 * order and by the numeric DocNo for a purchase order. Both lookups pass over cancelled rows, stay
 * within one FYID and take the lowest TranNo when several orders match. The text form of a date
 * follows the default locale, so it can differ between computers.
 */
#include "documents/common/model/orderlookup.h"

#include "accounts/accountlookup.h"

#include "documents/common/model/documenttypes.h"
#include "platform/db/db.h"
#include "platform/db/dialect.h"

#include <QLocale>

namespace kavri::documents {

std::optional<QDate> customerOrderDate(const db::Db& db, int fyid, const QString& orderNo)
{
    // Without this an empty text would go into the comparison with D1.
    if (orderNo.isEmpty())
        return std::nullopt;
    const auto orders = db.rows(
        QStringLiteral("SELECT TranDate FROM Transactions WHERE %1 AND TranType = ? AND FYID = ? AND COALESCE(Cancel, 0) = 0 "
                       "ORDER BY TranNo LIMIT 1")
            .arg(db::sql::textEquals(QStringLiteral("D1"))),
        {orderNo, tran::SaleOrder, fyid});
    if (orders.isEmpty())
        return std::nullopt;
    return db::sql::dateFrom(orders.value(u"TranDate"));
}

std::optional<QDate> purchaseOrderDate(const db::Db& db, int fyid, const QString& orderNo)
{
    const QString number = orderNo.trimmed();
    // Tested before toLongLong(), which gives 0 for text that is no number.
    if (!accounts::isPlainNumber(number))
        return std::nullopt;
    const QVariant date = db.scalar(QStringLiteral("SELECT TranDate FROM Transactions WHERE DocNo = ? AND TranType = ? "
                                                   "AND FYID = ? AND COALESCE(Cancel, 0) = 0 ORDER BY TranNo LIMIT 1"),
                                    {number.toLongLong(), tran::PurchaseOrder, fyid});
    if (date.isNull())
        return std::nullopt;
    return db::sql::dateFrom(date);
}

QString orderDateText(const QDate& date)
{
    return QLocale().toString(date, QLocale::ShortFormat);
}

} // namespace kavri::documents
