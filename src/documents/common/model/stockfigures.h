#pragma once

#include "platform/db/rowset.h"

#include <optional>

namespace kavri::db {
class Db;
}

namespace kavri::documents {

// A party's balance in a year: debits less credits of its ledger lines in
// documents that are not cancelled, as the book keeps them by month
// (AccountMonths), in cents; nothing when it has no line in the year.
std::optional<double> partyBalance(db::Db& db, qint64 accCode, int fyid);
// "500.00 Cr", "1200.50 Dr": the balance as the document windows show it.
QString partyBalanceText(std::optional<double> balance);

// The latest lines of an item in documents of one type in a year (sale
// invoices, purchase bills), of one party or of every party when partyCode is
// 0: the first four by date, newest first, the lower number first within a
// date, and the lines tied with the fourth. Cancelled documents are left out.
db::RowSet itemHistoryLines(db::Db& db, int tranType, const QString& itemCode, int fyid, qint64 partyCode);

// An item's stock at one location in a year: StockIn less StockOut of the
// year's counted lines there (documents not cancelled, InvLedger false) as
// the book keeps them by month (StockMonths), leaving out the lines of one
// document (0: none), so that a document being edited is counted as it is
// typed, not as it was saved.
double itemBalanceAt(const db::Db& db, int fyid, const QString& itemCode, qint64 locationId, qint64 exceptTranNo);

} // namespace kavri::documents
