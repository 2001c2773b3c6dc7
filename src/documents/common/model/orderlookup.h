#pragma once

#include <QDate>
#include <QString>

#include <optional>

namespace kavri::db {
class Db;
}

namespace kavri::documents {

// The date of a customer's order as the business recorded it: the first
// sale order of the year, not cancelled, whose customer order reference is
// the typed one. The reference matches whole and without regard to case;
// what is typed is taken literally ("%" and "_" are characters like any
// other). Nothing when no such order exists or nothing was typed.
std::optional<QDate> customerOrderDate(const db::Db& db, int fyid, const QString& orderNo);

// The date of one of the business's own purchase orders: the first
// purchase order of the year, not cancelled, with the typed number. Nothing
// when the text is no number or no such order exists.
std::optional<QDate> purchaseOrderDate(const db::Db& db, int fyid, const QString& orderNo);

// An order's date as the documents keep it in their text columns: the
// computer's short date.
QString orderDateText(const QDate& date);

} // namespace kavri::documents
