#pragma once

#include "platform/db/rowset.h"
#include "platform/report/report.h"

namespace kavri::db {
class Db;
}

namespace kavri::shell {
struct AppState;
}

// The printed opening balances of the signed-in year: the accounts'
// (AccOB: by main type and sub type, each with its balance and side) and
// the stock of one location (InvOB: by category, with the total value).
namespace kavri::documents {

// Main types of every opening voucher of the year (Level1ID, Type, Debits,
// Credits, Drs, Crs, Diff, Bal, Status), their sub types in the chapter
// level2, and the voucher's lines with their accounts (AccCode, AccName,
// Debit, Credit, Level2ID) in level3. Lines of accounts no longer in the
// chart are left out. Throws db::DbError.
db::RowSet accountsOpeningRows(const db::Db& db, const shell::AppState& state, qint64 voucher);
// The categories of the items held at the location (CatID, CatName), and
// the voucher's lines there (ItemCode, ItemName, StockIn, Unit, Rate,
// ItemValue, CatID) in level3. Throws db::DbError.
db::RowSet stockOpeningRows(const db::Db& db, const shell::AppState& state, qint64 voucher, qint64 location);

// The layouts started on their rows (OpeningReportInit).
report::Report accountsOpeningReport(const shell::AppState& state, const db::RowSet& rows);
report::Report stockOpeningReport(const shell::AppState& state, const db::RowSet& rows, const QString& locationName);

} // namespace kavri::documents
