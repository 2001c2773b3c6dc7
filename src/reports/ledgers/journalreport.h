#pragma once

#include "platform/db/pagedrows.h"
#include "reports/common/columns.h"
#include "reports/common/filters.h"
#include "reports/common/rowsource.h"

#include <memory>

namespace kavri::db {
class Db;
}

namespace kavri::shell {
struct AppState;
}

namespace kavri::reports {

// The journal report (day book, `DailyJournal`): every ledger line with an
// amount of the signed-in year's documents dated in a period, in date order,
// then by the document's short name and its number as a number, then the
// document's debit lines before its credit lines, each side largest first.
// The lines of cancelled documents are listed too, marked "Cancelled", and
// left out of the totals, on screen as on paper. Nothing is written.
//
// The rows (`ListRst`) are a list read by its key (KeysetRows): the days of
// the period are counted once (index SubTransactionsJournal), a page reads
// only the days it covers, and the next page starts after the last line of
// the one before, so a year is read line by line once, whatever its size.
class JournalReport {
public:
    JournalReport(db::Db& db, const shell::AppState& state);

    // The grid's columns (`GJGrid`), which the print takes too.
    static const QList<Column>& columns();
    // The period's lines in the journal's order, for a year.
    static db::KeysetQuery query(int fyid, const Period& period);

    // ShowJournal: the lines and the totals of the period. Throws db::DbError.
    void show(const Period& period);

    bool shown() const { return rows_ != nullptr; }
    const Period& period() const { return period_; }
    RowSource& rows() { return *rows_; }
    int lineCount() const { return rows_ ? rows_->count() : 0; }
    // The totals of the lines of documents that are not cancelled (`TotalDr`, `TotalCr`).
    double totalDebit() const { return totalDebit_; }
    double totalCredit() const { return totalCredit_; }

private:
    db::Db& db_;
    const shell::AppState& state_;
    Period period_;
    std::unique_ptr<KeysetRows> rows_;
    double totalDebit_ = 0;
    double totalCredit_ = 0;
};

} // namespace kavri::reports
