#pragma once

#include "platform/core/failure.h"
#include "platform/db/rowset.h"

#include <QDate>
#include <QString>

#include <optional>

namespace kavri::db {
class Db;
}

namespace kavri::shell {
struct AppState;
}

namespace kavri::reports {

// The ledgers of many items printed at once (`PrintBins`): all items, one
// category or one of its sub-categories, or a range of codes (services
// never), for the whole signed-in year or a period. Each line prints the
// running quantity stored in it (StockFlow.Balance), which the window
// recomputes for every counted line of the year when it opens.
class ManyItemLedgers {
public:
    enum class Selection { All, Category, Range };

    struct Request {
        Selection selection = Selection::All;
        bool subCategoryTicked = false;
        std::optional<QString> category;
        std::optional<QString> subCategory;
        QString codeFrom; // as the catalogue keeps them; empty while a box names no item
        QString codeTo;
        bool period = false; // PeriodOpt
        QDate from;
        QDate to;
    };

    enum class Control { Category, SubCategory, CodeFrom, CodeTo };
    struct Refusal {
        Failure failure;
        Control control;
    };

    ManyItemLedgers(db::Db& db, const shell::AppState& state);

    // The print's checks, in order. Neither the order of the range's codes
    // nor the period is checked: a first code after the last prints no item.
    static std::optional<Refusal> check(const Request& request);

    // The running quantity after each counted line of the signed-in year
    // (documents not cancelled, InvLedger false), per item in date and line
    // order from the year's first line, stored in the line's Balance; in one
    // transaction, one statement. Lines of other years and of uncounted
    // documents keep what they hold. Returns how many lines changed. Throws
    // db::DbError.
    int storeRunningBalances();

    // The print's rows: one parent row per selected item, by code (ItemCode,
    // ItemName, InvName, OpBalance before the first date, ClBalance), each
    // with its counted lines of the year or the period in `ChildCmd`, in date
    // and line order, with their stored running quantity. Throws db::DbError.
    db::RowSet printRows(const Request& request) const;

private:
    db::Db& db_;
    const shell::AppState& state_;
};

} // namespace kavri::reports
