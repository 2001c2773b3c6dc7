#pragma once

#include "reports/common/listreport.h"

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
// the period are counted, and the totals read, from those the book keeps
// (JournalDays), a page reads only the days it covers (index
// SubTransactionsJournal), and the next page starts after the last line of
// the one before, so a year is read line by line once, whatever its size.
class JournalReport : public KeysetList {
public:
    JournalReport(db::Db& db, const shell::AppState& state);

    // The grid's columns (`GJGrid`), which the print takes too.
    static const QList<Column>& columns();
    // The period's lines in the journal's order, for a year.
    static db::KeysetQuery query(int fyid, const Period& period);

    // Its one filter, the period, without a box.
    QList<Filter> filters() const override;
    const QList<Column>& gridColumns() const override { return columns(); }
    db::KeysetQuery query(const Selection& chosen) const override;
    // The totals as the grid shows them: "0.00;(0.00)".
    QString totalText(QStringView field) const override;

    // ShowJournal: the lines and the totals of the period: those of the
    // signed-in year's documents dated in it, none where it holds no day of
    // the year or ends before it begins. Throws db::DbError.
    void show(const Period& period) { select({{}, period, true}); }

    const Period& period() const { return chosen().period; }
    int lineCount() const { return count(); }
    // What the screen and the print say beside the totals, so that a reader
    // knows why they differ from the sum of the listed lines.
    static inline const QString TotalsNote =
        QStringLiteral("The totals leave out the documents marked \"Cancelled\".");
    // The totals of the lines of documents that are not cancelled (`TotalDr`, `TotalCr`).
    double totalDebit() const { return total(u"Debit"); }
    double totalCredit() const { return total(u"Credit"); }

protected:
    QList<Sum> sums() const override;
    SummedRows summedRows(const db::KeysetQuery& q) const override;

private:
    const shell::AppState& state_;
};

} // namespace kavri::reports
