#pragma once

#include "platform/core/failure.h"
#include "platform/db/rowset.h"

#include <QDate>
#include <QString>

namespace kavri::db {
class Db;
}

namespace kavri::shell {
struct AppState;
}

// The financial statements of the signed-in year: the balance sheet and the
// income statement. Each groups the year's balances by main account type
// under the statement's sides (FS) and their components (FSNature).
//
// A statement reads its balances with the year's closing-stock voucher dated
// the cut-off and holding the stock in hand at that date, valued at the
// costs of the cut-off computed without storing them (closingstock.h), in a
// transaction that is rolled back: the book, its item costs and the scratch
// table included, is left as the statement found it. A cut-off outside the
// signed-in year is refused with the closing stock's message.
namespace kavri::reports {

// The main types with their balance (credit less debit) over the year's
// lines of documents not cancelled dated from `fromBound` up to before
// `toBound` (DateBounds), each with its component and side: TypeID, Type,
// NatureID, FSID, Dif. Types whose component is not in FSNature are left out.
// One grouped statement over the months the book keeps. Throws db::DbError.
db::RowSet typeBalances(db::Db& db, int fyid, const QString& fromBound, const QString& toBound);

class BalanceSheetModel {
public:
    enum class Period { ToDate, OnDate };
    struct Request {
        Period period = Period::ToDate;
        QDate on; // DateOn
    };

    BalanceSheetModel(db::Db& db, const shell::AppState& state);

    // The closing stock at the cut-off (the earlier of today and the year's
    // last day for "&To date", else the chosen date), the heading, and the
    // scratch table TempBS: one row per main type on the balance sheet's sides
    // (its balance as debit less credit on side 1, credit less debit on side
    // 2) and the profit row (TypeID 9999 under component 30), both periods
    // counting the lines up to the day they are headed with.
    // The refusal, or nothing.
    Outcome build(const Request& request, const QDate& today);

    // "As On  " and the date.
    const QString& dateLine() const { return dateLine_; }
    // The print's rows: the sides 1 and 2 (FSID, FSType) by FSID, each with
    // its components in `NatureCmd` (NatureID, FSID, AccNatureTop) by
    // NatureID, each with its TempBS rows in `DetailCmd` (TypeID, NatureID,
    // Type, Balance) by TypeID.
    const db::RowSet& rows() const { return rows_; }
    double profit() const { return profit_; }

    static inline const QString ProfitCaption = QStringLiteral("Profit / (Loss) For The Period");

private:
    db::Db& db_;
    const shell::AppState& state_;
    QString dateLine_;
    db::RowSet rows_;
    double profit_ = 0;
};

class IncomeStatementModel {
public:
    enum class Period { ToDate, Upto, FromTo };
    struct Request {
        Period period = Period::ToDate;
        QDate upto; // DateUpto
        QDate from; // DateFrom
        QDate to;   // DateTo
    };

    IncomeStatementModel(db::Db& db, const shell::AppState& state);

    // "Invalid Date" when the period ends before it begins.
    static Outcome check(const Request& request);

    // The closing stock at the cut-off (the earlier of today and the year's
    // last day, the "&Upto" date or the period's last day), the heading, and
    // every main type of the statement's sides 3 and 4 with its credit less
    // debit: "To &date" and "&Upto" the lines up to the day they are headed
    // with, a period its own lines. A period also charges its opening
    // stock (StockValueAtCosts before its first day) to the type of the closing
    // stock's cost account, as the voucher holds the stock in hand at the
    // period's end. The refusal, or nothing.
    Outcome build(const Request& request, const QDate& today);

    const QString& dateLine() const { return dateLine_; }
    // The print's rows: the sides 3 and 4 (FSID, FSType) by FSID, each with
    // its components in `Heads` by NatureID, each with its main types in
    // `ChildCmd` (TypeID, Type, NatureID, Diff) by TypeID.
    const db::RowSet& rows() const { return rows_; }
    double netProfit() const { return netProfit_; }
    double openingStock() const { return openingStock_; }

private:
    db::Db& db_;
    const shell::AppState& state_;
    QString dateLine_;
    db::RowSet rows_;
    double netProfit_ = 0;
    double openingStock_ = 0;
};

} // namespace kavri::reports
