#pragma once

#include "platform/core/failure.h"

#include <QDate>
#include <QString>

namespace kavri::db {
class Db;
}

namespace kavri::shell {

struct AppState;

// The financial years and the two vouchers every year owns: the opening
// voucher (type 11, number 1, dated the day before the first day, "Opening
// Balance") and the closing-stock voucher (type 51, number 1, dated the last
// day, "Closing Balance", with its two "Closing Inventory" lines on 13001001
// and 50001006). A new year is written with both vouchers; saving a year
// again rewrites both vouchers' headers from its dates and leaves their
// lines alone. Years are never deleted.
class FinancialYearsModel {
public:
    static constexpr int OpeningVoucher = 11;
    static constexpr int ClosingVoucher = 51;

    FinancialYearsModel(db::Db& db, const AppState& state) : db_(db), state_(state) {}

    // The years as the window lists them.
    static QString listQuery();
    // The number of a new year: one above the highest, 1 for the first.
    int nextYearId() const;
    // "2008-09" for 1 July 2008 to 30 June 2009, "2010-10" for the year 2010.
    static QString abbreviation(const QDate& start, const QDate& end);

    // Saves the year `fyid` with its dates: a new year (adding) with its two
    // vouchers, or an existing one with its vouchers re-dated; in one
    // transaction. Refused when the end is not after the start, when the
    // dates overlap another year, or when documents of the year would fall
    // outside them.
    Outcome save(int fyid, const QDate& start, const QDate& end, bool adding);

    static Failure invalidDate();

    // Writes the opening or closing-stock voucher of the year with the
    // header values above: adds it (the closing one with its two lines) when
    // the year has none, else rewrites its header and keeps its lines.
    // Clearing a year adds its new opening voucher through this too. Part of
    // the caller's transaction.
    void writeVoucher(int fyid, int tranType, const QDate& yearStart, const QDate& yearEnd);

private:
    Outcome check(int fyid, const QDate& start, const QDate& end, bool adding) const;
    void writeYear(int fyid, const QDate& start, const QDate& end, bool adding);

    db::Db& db_;
    const AppState& state_;
};

} // namespace kavri::shell
