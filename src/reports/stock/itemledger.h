#pragma once

#include "platform/core/failure.h"
#include "reports/common/columns.h"
#include "reports/common/rowsource.h"

#include <QDate>
#include <QString>

#include <memory>
#include <optional>

namespace kavri::db {
class Db;
}

namespace kavri::shell {
struct AppState;
}

namespace kavri::reports {

// The stock ledger of one item (`InventoryLedgers`): the item lines of the
// signed-in year that move stock (documents not cancelled, InvLedger false),
// at every stock location or at one, for the whole year or for a period with
// the quantity brought forward from the year's earlier lines, with the
// running balance quantity after each line and the totals in and out.
//
// The brought-forward quantity and the listed lines count the same lines:
// the same documents and the same locations (every line with a location, or
// only the chosen one's), so the running balance goes on from the
// brought-forward quantity without a jump. A line whose location row is
// gone is still listed. Nothing is written to the book.
//
// The rows (`ListRst`) are read a page at a time in date and line order
// (index StockFlowLedger): a page goes on from the page before it, or starts
// after the lines before it, summed in the index. The brought-forward
// quantity reads the months the book keeps (StockMonths) and the lines of
// the part month.
class ItemLedger {
public:
    struct Request {
        QString itemCode;                 // as the catalogue keeps it
        QString itemName;
        std::optional<qint64> location;   // LocationOpt ticked: only that location's lines
        QString locationName;
        bool period = false;              // DateOpt ticked: only the lines from `from` to `to`
        QDate from;
        QDate to;
    };
    enum class Command { View, Print };

    ItemLedger(db::Db& db, const shell::AppState& state);
    ~ItemLedger();

    // The grid's columns, which the print and the export take too.
    static const QList<Column>& columns();

    // The checks of Display, Print and Excel (Excel reads as Display): an
    // item named, and a location chosen when its box is ticked.
    enum class Control { Item, Location };
    struct Refusal {
        Failure failure;
        Control control;
    };
    static std::optional<Refusal> check(const QString& itemName, bool locationTicked, bool locationChosen,
                                        Command command);

    // ShowItemLedger. Throws db::DbError.
    void show(const Request& request);

    const Request& request() const { return request_; }
    bool shown() const { return rows_ != nullptr; }
    RowSource& rows() { return *rows_; }
    int lineCount() const;

    // The brought-forward line (`OBLbl1`, `OBLbl2`): shown with a period that
    // has counted lines of the year before it.
    bool broughtForwardShown() const { return broughtForwardShown_; }
    double broughtForward() const { return broughtForward_; }
    QString broughtForwardCaption() const;
    QString broughtForwardText() const; // "0.00;(0.00)", or empty

    double totalIn() const { return totalIn_; }
    double totalOut() const { return totalOut_; }
    double closingBalance() const { return closing_; }

    // The period line of the print (two blanks around the dates) and of the
    // sheet (one): a whole-year ledger is "ended on" today, or on the year's
    // last day once the year has ended, or on the last date it lists when
    // that is later.
    QString printPeriodLine(const QDate& today) const;
    QString sheetPeriodLine(const QDate& today) const;
    // "All Inventory Locations", or "Inventory Location: " and its name.
    QString locationLine() const;

private:
    db::Db& db_;
    const shell::AppState& state_;
    Request request_;
    std::unique_ptr<RowSource> rows_;
    bool broughtForwardShown_ = false;
    double broughtForward_ = 0;
    double totalIn_ = 0;
    double totalOut_ = 0;
    double closing_ = 0;
    QDate lastListed_;
};

// The period line of a printed ledger ("Ledger For The Period From  ...",
// or "... Ended On  " a day), and the day a whole-year ledger is ended on.
QDate ledgerEndedOn(const shell::AppState& state, const QDate& today, const QDate& lastListed);
QString ledgerPeriodLine(bool period, const QDate& from, const QDate& to, const QDate& endedOn,
                         const QString& blanks = QStringLiteral("  "));

} // namespace kavri::reports
