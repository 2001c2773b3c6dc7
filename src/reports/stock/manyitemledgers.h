#pragma once

#include "platform/core/failure.h"
#include "platform/db/rowset.h"
#include "reports/common/workingrows.h"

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
// running quantity of its item after it, counted from the item's first
// counted line of the year; the print stores them, with the lines and their
// items' headings, as its own working rows (WorkingRows), so that nothing
// any other report reads changes, and reads them back a page at a time.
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

    // Stores the print's working rows, in one statement: for each selected
    // item by code its heading (ItemCode, ItemName, InvName, OpBalance: the
    // quantity brought forward to the first date, ClBalance: the one after
    // its last line printed, else the brought-forward one) on each of its
    // counted lines (documents not cancelled, InvLedger false) of the year
    // or the period, by date and line (TranNo, TranDate, TranRefShort,
    // Text1, StockIn, StockOut, Unit, Rate, GrossAmt, DiscRate, DiscAmt,
    // ItemValue, Balance: the running quantity, LocationName, FlowId), or on
    // one row without a line (FlowId null) where it has none. `only`: of
    // these of the selected items alone (every one when empty). Throws
    // db::DbError.
    void storeBalances(const Request& request, const QVariantList& only = {});
    // The statement storeBalances runs, for reading its plan.
    WorkingRows::Select balancesSelect(const Request& request, const QVariantList& only = {}) const;

    // What the print reads, a page at a time: the working rows of the
    // selected items in code order, stored a part of about `partRows` rows
    // at a time just before they are read, so that its first page waits
    // only for the items on it (an item's rows stay in one part). The
    // ledgers outlive the print. Throws db::DbError.
    static constexpr int PartRows = 2000;
    report::RowBatches printBatches(const Request& request, int partRows = PartRows);

    // The working rows stored last, a page at a time in their order (what
    // the print reads). Throws db::DbError.
    RowSource& lines() { return working_.rows(); }
    // The same held: one row per item with its lines in `ChildCmd`. Throws
    // db::DbError.
    db::RowSet printRows() const;

private:
    db::Db& db_;
    const shell::AppState& state_;
    WorkingRows working_;
};

} // namespace kavri::reports
