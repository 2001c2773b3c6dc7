#pragma once

#include "platform/db/rowset.h"
#include "reports/common/columns.h"
#include "reports/common/listreport.h"

#include <QDate>

#include <optional>

namespace kavri::db {
class Db;
}

namespace kavri::shell {
struct AppState;
}

namespace kavri::reports {

// Which book of open documents a report reads: the receivables (AgingDr,
// kept by ReceivableBalances) or the payables (AgingCr, PayableBalances).
enum class Side { Receivables, Payables };

// The ageing of the open receivables or payables (`AgingDebtors`,
// `AgingCreditors`): one row per document of the signed-in year still open,
// with the days from its date to the day asked (today, also outside the
// year) and its open balance in one bucket of each scheme (a boundary day in the lower bucket, a
// document dated that day or later in the first). A document is its whole key
// (number, date, party, year, and a payable's vendor invoice number), its sums
// those the book keeps of its ageing rows of documents not cancelled; it is
// listed through its own row (an opening balance, an invoice or a bill) while
// more than a cent of it is open. Rows by date, then the (vendor's) invoice
// number, then the document's number and party.
class Ageing {
public:
    enum class Scheme { TenDays, ThirtyDays };

    struct Request {
        std::optional<qint64> party;    // "Select Customer" with its code
        std::optional<qint64> employee; // the employee of the customer's account
        QDate day;                      // the day the days count to
    };

    Ageing(db::Db& db, const shell::AppState& state, Side side);

    // The grid's columns in a scheme (the other scheme's buckets left out).
    static const QList<Column>& columns(Side side, Scheme scheme);
    // The four bucket fields of a scheme.
    static const QStringList& buckets(Scheme scheme);

    // ShowAging. Throws db::DbError.
    void show(const Request& request);

    Side side() const { return side_; }
    const db::RowSet& rows() const { return rows_; }
    // T1 to T8 (the buckets of both schemes) and T9 (the balances), by field.
    double total(QStringView field) const;

private:
    db::Db& db_;
    const shell::AppState& state_;
    Side side_;
    db::RowSet rows_;
    QList<std::pair<QString, double>> totals_;
};

// The ageing as the list window shows it: the rows of the request set
// before each selection; the grid and its boxes are the 10-day scheme's
// (T1 to T4, T9 under the balances, "0.00"), the print the scheme set.
class AgeingList : public HeldList {
public:
    AgeingList(db::Db& db, const shell::AppState& state, Side side) : ageing_(db, state, side) {}

    Ageing& ageing() { return ageing_; }
    const Ageing& ageing() const { return ageing_; }
    // The request the next selection reads, and the scheme the print shows.
    void setRequest(const Ageing::Request& request) { request_ = request; }
    void setScheme(Ageing::Scheme scheme) { scheme_ = scheme; }
    Ageing::Scheme scheme() const { return scheme_; }

    QList<Filter> filters() const override { return {}; }
    const QList<Column>& gridColumns() const override;
    const QList<Column>& printColumns() const override;
    QList<TotalBox> totalBoxes() const override;
    double total(QStringView field) const override { return ageing_.total(field); }
    QString totalText(QStringView field) const override;

protected:
    db::RowSet read(const Selection& chosen) override;

private:
    Ageing ageing_;
    Ageing::Request request_;
    Ageing::Scheme scheme_ = Ageing::Scheme::TenDays;
};

} // namespace kavri::reports
