#pragma once

#include "platform/core/failure.h"

#include <QDate>
#include <QString>
#include <QStringList>

#include <optional>

namespace kavri::db {
class Db;
}
namespace kavri::shell {
struct AppState;
}

// The figures of the welcome dashboard for one day of the signed-in year:
// the day's net sales, the movement and balance of cash and banks, of
// receivables and of payables, and how many items are at or below their
// re-order level. Each group is read only when the user's right allows it
// (read again at every refresh), each by one grouped query.
namespace kavri::reports {

// The text of one figure: "N.A." for a group the user may not see, "NIL"
// for no rows or zero, else the currency code, a blank and the whole amount
// ("PKR 1,750", "PKR (700)").
QString dashboardFigure(const QString& currencyCode, std::optional<double> value);
inline const QString NotAllowed = QStringLiteral("N.A.");
inline const QString Nil = QStringLiteral("NIL");

// One group of four figures, as they are shown: opening, the day's two
// movements, current.
using FigureGroup = QStringList;

struct DashboardFigures {
    QString sales;
    FigureGroup cash;        // opening, receipts, payments, current
    FigureGroup receivables; // opening, sales (debits), receipts (credits, in parentheses), current
    FigureGroup payables;    // opening, purchases (credits), payments (debits, in parentheses), current; owed shows positive
    QString belowReorder;    // "3 Items"
};

class Dashboard {
public:
    // The rights a group needs.
    static constexpr int RightSaleReports = 212;
    static constexpr int RightCashBankBalances = 242;
    static constexpr int RightCustomerBalances = 244;
    static constexpr int RightVendorBalances = 246;

    Dashboard(db::Db& db, const shell::AppState& state) : db_(db), state_(state) {}

    DashboardFigures figures(const QDate& day) const;

    // The day's sales less its sale returns; nothing when the day has none.
    std::optional<double> sales(const QDate& day) const;
    // Before the day and on it, summed over the accounts of a main type
    // group (cash and banks 100, customers 120, suppliers 210).
    struct Sums {
        double openingDebits = 0, openingCredits = 0, dayDebits = 0, dayCredits = 0;
        double opening() const { return openingDebits - openingCredits; }
        double current() const { return opening() + dayDebits - dayCredits; }
    };
    struct AccountGroups {
        Sums cash, receivables, payables;
    };
    AccountGroups accountGroups(const QDate& day, const QList<int>& groups) const;
    qint64 belowReorder() const;

    // The signed-in user's own notes (Users.Notes), and their save; a write
    // the book refuses is reported ("Cannot Save") and changes nothing.
    QString notes() const;
    Outcome saveNotes(const QString& text);

private:
    bool allowed(int right) const;

    db::Db& db_;
    const shell::AppState& state_;
};

} // namespace kavri::reports
