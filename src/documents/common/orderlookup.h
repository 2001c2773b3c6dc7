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

} // namespace kavri::documents
