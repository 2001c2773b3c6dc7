#pragma once

#include "reports/trade/tradesource.h"

#include <QHash>

#include <memory>

// The four views of a side, one part each over the one reader of its
// documents, lines and kept sums (tradesource.h): the summary and the
// register are lists read by their key, the party and item summaries one
// grouped statement each. TradeReport (tradereport.h) is their one face.
namespace kavri::reports {

// What the report's captions and names are in a view: the window's
// caption, the sheet's title, the print's layout and title.
struct TradeNames {
    QString caption;
    QString sheetTitle;
    QString layoutName;
    QString printTitle;
};

// What a view shows and is called, written once for both sides: its
// columns (sideColumns), its names on each side, and the design's names of
// its totals boxes by the field each shows (`otherBox` for any other).
struct TradeViewText {
    const TradeColumns& (*columns)(const Trade& t);
    TradeNames sale;
    TradeNames purchase;
    QHash<QString, QString> boxes;
    QString otherBox = {};
};

// One view of one side: its columns and names, its rows and totals, its
// print.
class TradePart {
public:
    TradePart(const TradeReader& reader, const TradeViewText& text) : reader_(reader), text_(text) {}
    TradePart(const TradePart&) = delete;
    TradePart& operator=(const TradePart&) = delete;
    virtual ~TradePart() = default;

    const TradeReader& reader() const { return reader_; }
    const TradeColumns& columns() const { return text_.columns(reader_.trade); }
    const TradeNames& names() const { return isSale(reader_.trade) ? text_.sale : text_.purchase; }
    // The design's name of the totals box of a field.
    QString boxName(const QString& field) const { return text_.boxes.value(field, text_.otherBox); }

    // ShowReport: the rows under the ticked filters' conditions and the
    // totals of the fields given. Throws db::DbError.
    virtual void show(const Condition& filters, const QStringList& totalled) = 0;
    bool shown() const { return rows_ != nullptr; }
    RowSource& rows() { return *rows_; }
    double total(const QString& field) const { return totals_.value(field); }

    // The rows the layout prints (TradeReport::printRows). Throws db::DbError.
    virtual db::RowSet printRows(Progress& progress) = 0;
    virtual std::optional<PrintFeed> printFeed(Progress& progress) = 0;

protected:
    TradeReader reader_;
    const TradeViewText& text_;
    Condition filters_;
    std::unique_ptr<RowSource> rows_;
    QHash<QString, double> totals_;
};

// The summary and the register: the year's documents (lines) by date, then
// number, read by their key and counted per day once; their totals in one
// statement, both from the sums the book keeps where the filters allow.
class TradeList : public TradePart {
public:
    using TradePart::TradePart;

    void show(const Condition& filters, const QStringList& totalled) override;
    db::RowSet printRows(Progress& progress) override;
    std::optional<PrintFeed> printFeed(Progress& progress) override;
    // TradeReport::printBatches.
    report::RowBatches printBatches(int rowsPerRead) const;

protected:
    // The kept sum the list's days are counted from: its table, the column
    // of its type and the column it counts.
    struct KeptDays {
        QString table;
        QString type;
        QString counted;
    };
    virtual KeptDays keptDays() const = 0;
    // The index the rows are read by, where the engine would choose worse:
    // named after the table (SQLite), or a plan made for the values.
    virtual void readBy(Source& s, db::KeysetQuery& q, const KeptScope& scope) const = 0;
    // The list's columns and key, and the sums of its totals (over the kept
    // rows k with `kept`).
    virtual void describe(db::KeysetQuery& q, QStringList& sums, const Source& s, bool kept) const = 0;

private:
    KeysetRows* listed_ = nullptr; // rows_, read by their key
};

// The party and item summaries: one grouped statement, its rows held and
// totalled.
class TradeGroups : public TradePart {
public:
    using TradePart::TradePart;

    void show(const Condition& filters, const QStringList& totalled) override;
    std::optional<PrintFeed> printFeed(Progress& progress) override;

protected:
    struct Statement {
        QString sql;
        QVariantList params;
    };
    // What the grouped statement reads: the documents (lines) of the side,
    // their condition (the filters shown) and its values, and the scope of
    // the kept sums: without a filter (or with those of the party and of his
    // type, region or sector, or of the employee and his department, alone)
    // the year's sums come from those the book keeps.
    struct Read {
        Source s;
        QString where;
        QVariantList params;
        KeptScope scope;
    };
    Read read() const;
    // The grouped statement of the filters shown; the party print groups by
    // type too.
    virtual Statement grouped(bool byType) const = 0;
};

// A view's print columns and the type of the document (TranType) that
// groups them, and the rows of a print under the type groups (`Details`).
QList<Column> typedPrintColumns(const TradePart& part);
db::RowSet inTypeGroups(const TradeReader& reader, const db::RowSet& details);

std::unique_ptr<TradeList> tradeSummary(const TradeReader& reader);
std::unique_ptr<TradeList> tradeRegister(const TradeReader& reader);
std::unique_ptr<TradeGroups> tradeParties(const TradeReader& reader);
std::unique_ptr<TradeGroups> tradeItems(const TradeReader& reader);

} // namespace kavri::reports
