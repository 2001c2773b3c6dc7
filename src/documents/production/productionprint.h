#pragma once

#include "platform/db/rowset.h"
#include "platform/report/report.h"

namespace kavri::shell {
struct AppState;
struct Session;
}

namespace kavri::db {
class Db;
}

namespace kavri::documents {

class Production;

// The stored lines of a production voucher as its note prints them: the
// product first, then the components by quantity and line; a component
// fills the input columns (qty, unit, rate, grossamt, valueout), the product
// the output columns (qtyout, unitout, rateout, grossamtout, valuein).
db::RowSet productionNoteRows(db::Db& db, qint64 tranNo);

// The "Production and Assembly Note" of a saved voucher, its header and
// costs as the window shows them.
report::Report productionNote(const shell::AppState& state, const Production& production, const db::RowSet& lines);

// Previews the note of the voucher just saved.
void printProduction(shell::Session& session, const Production& production);

} // namespace kavri::documents
