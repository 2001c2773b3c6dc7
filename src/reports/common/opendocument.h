#pragma once

#include "reports/common/drilldown.h"

#include <QString>

namespace kavri::shell {
struct Session;
}

namespace kavri::reports {

// Opens the document behind a report's row (its key and type) in its own
// window, under the view right of its type: the drill-down of every report
// grid that lists documents (OpenDocumentFromReport). A counter sale is a
// sale invoice there: it opens in the sale invoice window. A row without a key,
// or of a type that opens nothing, does nothing; a denied right shows its
// refusal and opens nothing. The year's opening voucher brings up the
// opening-balance window of the row's side, which shows the voucher itself,
// when the program has that window.
void OpenDocumentFromReport(shell::Session& session, qint64 tranNo, int tranType, LineSide side);

// The ledger of an account, asked for from a balance window (OpenLedger):
// after the right to view ledgers (the ledger window's own), the account
// ledger window closes if it is open and opens again on that account, for
// the whole year.
void OpenLedger(shell::Session& session, const QString& accCode);

// The ledger of an item, asked for from the stock balances (OpenLedger):
// after the right to view stock ledgers, the stock ledger window closes if it
// is open and opens again on that item, for the whole year at every location.
void OpenItemLedger(shell::Session& session, const QString& itemCode);

// What a report's row opens when it is double-clicked: the document behind
// it (its `TranNo` and `TranType`, opened as its side opens them), or the
// ledger of the account or of the item whose code a field of the row holds.
struct RowTarget {
    enum class Opens { Document, AccountLedger, ItemLedger };

    // The document behind the row.
    RowTarget(LineSide side) : side(side) {}
    static RowTarget accountLedger(const QString& field) { return {Opens::AccountLedger, field}; }
    static RowTarget itemLedger(const QString& field) { return {Opens::ItemLedger, field}; }

    Opens opens = Opens::Document;
    LineSide side = LineSide::Document; // a document: which types open
    QString field = {};                 // a ledger: the field holding its code

private:
    RowTarget(Opens opens, const QString& field) : opens(opens), field(field) {}
};

} // namespace kavri::reports
