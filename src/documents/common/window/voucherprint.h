#pragma once

#include "platform/db/rowset.h"
#include "platform/report/report.h"

#include <QList>
#include <QString>

namespace kavri::db {
class Db;
}

namespace kavri::shell {
struct AppState;
struct Session;
} // namespace kavri::shell

// The printed vouchers of the documents' ledger lines, one voucher per
// document, each on its own page: the accounting voucher Voucher2 of the
// documents with item lines (purchase bills and returns, sale invoices and
// returns, production, inventory adjustments) and the ledger voucher Voucher1
// of the money and journal documents (cash and bank receipts and payments,
// general journal vouchers). They read nothing from a document window, so any
// range of documents prints in one run.
namespace kavri::documents {

// The voucher's title for a document type ("SALE VOUCHER" for 32, "CASH
// RECEIPT VOUCHER" for 39); empty for a type without one.
QString voucherTitle(int tranType);
// The layout of a type's voucher: "Voucher1" for the money and journal
// documents, "Voucher2" for the others.
QString voucherLayout(int tranType);

// The vouchers of these documents, ordered by document number: one parent
// row per document (tranno, docno, trandate, desc, WordsAmt: the currency
// name, a blank and the stored words; trantype; CStatus: "CANCELLED" for a
// cancelled document, empty otherwise) with its ledger lines in the chapter
// ChildCmd (Serial, AccCode, AccName, TranNo, Desc, Debit, Credit): only
// lines with an amount, the debits first from the largest, then the credits
// from the largest. Documents that do not exist are left out. Throws
// db::DbError.
db::RowSet voucherRows(db::Db& db, const shell::AppState& state, QList<qint64> tranNos);

// Start of a voucher layout (VoucherReportInit): the business header, the
// debit and credit captions with the currency code, the title (left as
// designed when empty), the signed-in user under the signatures, and
// state.PrintRst as the data source.
void VoucherReportInit(report::Report& report, const shell::AppState& state, const QString& title);

// The type's voucher layout started for a document type, on state.PrintRst.
report::Report voucherReport(const shell::AppState& state, int tranType);

// Prints the vouchers of these documents of one type: PrintTranType and
// PrintRst are set, the preview shown modally; PrintRst is released when the
// preview closes. Throws db::DbError.
void printVoucher(shell::Session& session, int tranType, QList<qint64> tranNos);

} // namespace kavri::documents
