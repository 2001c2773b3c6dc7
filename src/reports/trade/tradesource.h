#pragma once

#include "platform/db/pagedrows.h"
#include "platform/db/rowset.h"
#include "reports/common/columns.h"
#include "reports/common/listreport.h"

#include <QStringList>

namespace kavri::db {
class Db;
}

namespace kavri::shell {
struct AppState;
}

// What every trade report reads, written once for the eight of them: the
// documents or the lines of a side in the signed-in year, the sums the book
// keeps of them (by year, day or month, type, party and employee), and the
// pieces of statement over both. The views (tradeparts.h) are made of these.
namespace kavri::reports {

// The two sides of the trade: the sale reports over sale invoices (point of
// sale included) and sale returns, and their purchase twins over purchase
// bills and purchase returns. A side is described once; every report of both
// sides is made from its description.
enum class TradeSide { Sale, Purchase };

// The four ways each side is reported.
enum class TradeView {
    Summary,  // one row per document
    Register, // one row per item line
    Party,    // one row per party
    Item,     // one row per item
};

struct Trade {
    TradeSide side;
    int invoiceType;        // 32 sale invoice, 22 purchase bill
    int returnType;         // 35 sale return, 25 purchase return
    QString invoices;       // the print's group captions
    QString returns;
    QString report;         // the print's window caption: "Sale Report"
    QString party;          // the party filter's caption: "Customer"
    QString invoiceQty;     // the line column a document of each type moves
    QString returnQty;
    QString reference;      // how a document is named in the grid: its short type and number, or the vendor's number
};

const Trade& trade(TradeSide side);

// The columns of a view on screen, on paper and in the sheet.
struct TradeColumns {
    QList<Column> grid;
    QList<Column> sheet;
    QList<Column> print;
};

// A column as the sheet heads it, and its width there.
Column inSheet(Column c, const QString& heading, double width, bool total = false);
Column sheetText(const QString& field, const QString& heading, double width);
Column sheetAmount(const QString& field, const QString& heading, double width);
// The sale and purchase grids group the thousands of every amount.
TradeColumns groupedAmounts(TradeColumns columns);

bool isSale(const Trade& t);
// The register and the item summary read the lines; the others the documents.
bool byLines(TradeView view);

// A view's columns for the side, made once for each side.
template <TradeColumns (*Make)(const Trade&)>
const TradeColumns& sideColumns(const Trade& t)
{
    static const TradeColumns sale = groupedAmounts(Make(trade(TradeSide::Sale)));
    static const TradeColumns purchase = groupedAmounts(Make(trade(TradeSide::Purchase)));
    return isSale(t) ? sale : purchase;
}

// The statement's parts that every view shares: the documents of the side
// in the signed-in year that are not cancelled (by the lines' copies of their
// document for the line views), their employee, party and item reached with
// LEFT JOINs so that none vanishes for a missing master row.
struct Source {
    struct Join {
        QString alias;
        QString sql;
    };
    QString type;  // the document's type as the rows hold it
    QString table; // "FROM StockFlow s" or "FROM Transactions t"
    QList<Join> joins; // in order: a join may name the aliases before it
    QString where;

    QString from() const { return table + joinsFor(QString(), true); }
    // Only the joins `used` names, and those they name in turn: what a count
    // and the totals read. A master's LEFT JOIN adds no rows, and the engine
    // does not always leave an unused one out, which cost a lookup per line.
    QString fromFor(const QString& used) const { return table + joinsFor(used, false); }

private:
    QString joinsFor(QString used, bool all) const;
};

Source sourceOf(const Trade& t, TradeView view);

// A value as the grid shows it: negative on a return, by the type as the
// rows hold it.
QString signedBy(const Trade& t, const QString& type, const QString& expression);
QString signedBy(const Trade& t, const Source& s, const QString& expression);

// The quantity a line moves, as stored, whichever column holds it: of the
// line (s), or of the kept months (k: QtyIn, QtyOut).
QString movedQuantity(const Trade& t, const QString& type, bool kept = false);
QString movedQuantity(const Trade& t, const Source& s);

// A document's amounts as a statement reads them: from the document (t) or
// from the documents the book keeps summed (k, TradeDocuments).
struct Amounts {
    QString type;
    QString net;
    QString carriage;
    QString discount;
    QString beforeCarriage() const { return QStringLiteral("(%1 - %2)").arg(net, carriage); }
    QString gross() const { return QStringLiteral("(%1 - %2 + %3)").arg(net, carriage, discount); }
};

const Amounts& onDocument();
const Amounts& keptAmounts();

// The document's figures, signed as the grid shows them.
QStringList documentFigures(const Trade& t, const Amounts& a, bool summed);
// The sums of a party's documents that only the print shows, unsigned.
QStringList printedSums(const Amounts& a);

// Where the figures come from the sums the book keeps: without a filter,
// or with the filters of the party and of what his code or account says of
// him, and of the documents' employee and his department, alone (the sums
// are kept by party and employee: the parties' type, a customer's region,
// sub region and sector). Whether it keeps one party's; some employees';
// and only theirs, whoever the party (the documents' employee of a key
// above 0, or his department, alone); the condition over the kept rows (k),
// the party's account (a) and the employee (e), joined where the condition
// names them; and the bound values of those rows (the year, then the
// condition's).
struct KeptScope {
    bool kept = false;
    bool party = false;
    bool employee = false;
    bool employeesAlone = false;
    QString where;
    QString join;
    QVariantList params;
};

// The rows of a kept sum of the year for the side's two types, of the
// parties the filters keep (KeptScope).
QString keptOfYear(const Trade& t, const QString& table, const QString& type, const KeptScope& scope);
// The year's spans (days) and their rows from a kept sum, in the key's order.
QString keptSpans(const Trade& t, const QString& table, const QString& type, const QString& counted,
                  const KeptScope& scope);

// The document's order: its date, then its number (the vendor's number on
// the purchase side, as a number where it is one: shorter first), then its
// type and key where those tie.
QList<db::KeyPart> documentOrder(const Trade& t, const QString& date);

// How many of the year's lines of the side the parties a scope keeps hold,
// by the kept days.
struct LinesShare {
    qint64 kept = 0;
    qint64 year = 0;
    bool everyLine() const { return kept == year; }
    // A fiftieth or more: a page of them read through the year's index by
    // day reads at most fifty times its rows.
    bool isLarge() const { return kept * 50 >= year; }
};

// The one reader of a side's documents, lines and kept sums for one view.
class TradeReader {
public:
    TradeReader(db::Db& db, const shell::AppState& state, const Trade& trade, TradeView view)
        : db(db), state(state), trade(trade), view(view)
    {
    }

    // The filters of the side (and of the item summary's categories), their
    // conditions on this view's columns.
    QList<Filter> filters() const;
    // The scope of a condition over the kept rows, or over the lines (r:
    // their copies of their document's party and employee).
    KeptScope keptScope(const Condition& condition, bool overLines = false) const;
    LinesShare linesShare(const KeptScope& scope) const;
    // The print's type groups: the invoices, then the returns (TranType,
    // TypeName).
    db::RowSet typeGroups() const;

    db::Db& db;
    const shell::AppState& state;
    const Trade& trade;
    const TradeView view;
};

} // namespace kavri::reports
