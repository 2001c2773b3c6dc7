#pragma once

#include "platform/db/rowset.h"
#include "platform/report/report.h"

namespace kavri::db {
class Db;
}

namespace kavri::shell {
struct AppState;
struct Session;
} // namespace kavri::shell

// The receipt and payment notes of the money vouchers (cash and bank
// receipts and payments): RecPay for a settlement voucher, RecPayPetty for a
// petty one. They read nothing from a window: the rows, the document type in
// PrintTranType (39 and 38 receipts, 29 and 28 payments) and the business
// header.
namespace kavri::documents {

// The one row of a settlement note of a voucher of the type: TranNo, DocNo,
// DocNo2, TranDate, Nature, desc, ChqNo (D1), ChqDt (D1Date), D2, D2Date,
// Text1, Text2, Text3, Text4, ChqBank (the drawee bank in Text4; a bank
// payment's bank account, Text2), Text5, Text6, Text8, the amounts Discount,
// Tax1, Tax2, AdditionalTax, Carriage, TrAmount, Received and Balance (never
// empty), WordsAmount (the currency name, a blank and the stored words) and
// CStatus ("CANCELLED" for a cancelled voucher). Throws db::DbError.
db::RowSet settlementNoteRows(db::Db& db, const shell::AppState& state, qint64 tranNo, int tranType);

// A petty note: the same row (less Text8, Tax1, Tax2 and AdditionalTax) with
// the lines listed in the chapter ChildCmd (TranNo, AccCode, AccName, desc,
// Amt): the credits of a receipt, the debits of a payment, those with an
// amount, in their order; never the money account's line. Throws db::DbError.
db::RowSet pettyNoteRows(db::Db& db, const shell::AppState& state, qint64 tranNo, int tranType);

// A note layout started (ReceiptNoteReportInit) on state.PrintRst, by
// state.PrintTranType: its title and captions, the amount rows that are 0
// collapsed (RecPay), the signed-in user under "Prepared By".
report::Report receiptNoteReport(const shell::AppState& state, bool petty);

// Saves nothing: prints the note of a saved voucher of a money type through
// the preview (PrintTranType and PrintRst set, released when it closes).
void printNote(shell::Session& session, int tranType, qint64 tranNo, bool petty);

} // namespace kavri::documents
