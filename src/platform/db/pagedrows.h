#pragma once

#include "platform/db/rowset.h"

#include <QList>
#include <QString>
#include <QStringList>
#include <QVariant>

#include <functional>
#include <optional>

namespace kavri::db {

class Db;

// Rows read by position a page at a time, keeping the few pages last read:
// a grid asks for the rows it shows, a print or an export reads them all in
// order, and a year of documents never sits in memory. A subclass gives the
// count and reads the page that starts at a position; the page before it,
// when still kept, lets it go on from where that page ended.
class PagedRows {
public:
    static constexpr int PageSize = 200;
    static constexpr int KeptPages = 6;
    // Reading every row (a print, an export) goes by larger pages, past the
    // kept ones.
    static constexpr int ReadAllRows = 2000;

    PagedRows(QStringList columns, int count) : columns_(std::move(columns)), count_(count) {}
    virtual ~PagedRows() = default;
    PagedRows(const PagedRows&) = delete;
    PagedRows& operator=(const PagedRows&) = delete;

    const QStringList& columns() const { return columns_; }
    int count() const { return count_; }
    // The value of a column in a row; null outside the rows. Reads the row's
    // page when it is not at hand. Throws DbError.
    QVariant value(int row, QStringView column);
    // The rows of a page (index from 0).
    const RowSet& page(int index);
    // Every row in order, a page at a time, each read once; `visit` is told
    // the rows done so far and returns false to stop. False when it stopped.
    // Throws DbError.
    virtual bool forEachPage(const std::function<bool(const RowSet& page, int done)>& visit);

    // How many pages are kept now (at most KeptPages).
    int keptPages() const { return int(pages_.size()); }

protected:
    void setCount(int count) { count_ = count; }
    // The rows from `first` (a multiple of PageSize) on, at most `size` of
    // them; `previous` is the page that ends just before `first` when it is
    // still kept, null otherwise.
    virtual RowSet readPage(int first, int size, const RowSet* previous) = 0;

private:
    struct Kept {
        int index = 0;
        RowSet rows;
    };

    QStringList columns_;
    int count_ = 0;
    QList<Kept> pages_; // the most recently read first
};

// One part of the order a list is read in. The parts together make a total
// order (the last ones unique, a document's key and a line's serial), and
// none of them is ever null: write COALESCE around a column that may be.
struct KeyPart {
    QString expression;      // "s.DocDate", "COALESCE(tt.short, '')"
    bool descending = false;
};

// A list read in the order of its key: the columns, the tables and the
// conditions of one statement, without ORDER BY.
struct KeysetQuery {
    QString columns;          // "s.TranNo, s.DocDate AS TranDate, ..."
    QString from;             // "FROM SubTransactions s LEFT JOIN ..."
    // The tables the conditions need, for counting the rows (per span): the
    // list's LEFT JOINs to masters add no rows, and the engine may not leave
    // them out by itself. `from` when empty.
    QString countFrom;
    QString where;            // the conditions, without WHERE
    QVariantList params;      // the bound values of the conditions (the only ones of the statement)
    QList<KeyPart> key;
    // Whether the first part of the key groups the rows into spans that an
    // index finds (days): the rows are then counted per span once, and a
    // page reads only the spans it covers. Without spans the order itself
    // must be what an index gives.
    bool spans = false;
    // With spans, where the book keeps each span's count (per day): the
    // statement that reads them, the span and its count ("Span", "Lines")
    // in the key's order, and its own bound values. The rows are then not
    // counted at all.
    QString spanCounts;
    QVariantList spanParams;
    // Whether a page's best plan hangs on the values (a party of most of
    // the lines, or of a few): a server then plans each read for them
    // (Db::rowsPlannedForTheirValues).
    bool plannedForTheirValues = false;
};

// The rows of a keyset query, a page at a time, by key and never by
// position: the next page starts after the last row's key, so reading every
// page in turn reads each row once, and a page costs the same wherever it
// lies. A page reached without the page before it (a grid scrolled far at
// once) starts at a key found once: with spans, among the keys of its span;
// without, from the keys that end each page, read in one pass the first
// time that happens. The rows hold the key's parts as Key0, Key1, ...
class KeysetRows : public PagedRows {
public:
    // Counts the rows (per span with spans). Throws DbError.
    KeysetRows(const Db& db, KeysetQuery query);

    const KeysetQuery& query() const { return query_; }

    // Reading every row goes by pages of about ReadAllRows: with spans,
    // whole spans, each read once without a key to start after (and without
    // the key's columns).
    bool forEachPage(const std::function<bool(const RowSet& page, int done)>& visit) override;
    // With spans: the rows that also meet `condition` (its bound values
    // `params`), in order, read as every row is, by whole spans whose rows
    // of the list come to about `rows` a read, and at most `spans` spans a
    // read; `done` counts the rows of the condition read so far. Nothing is
    // counted first, and no read takes longer than its spans' rows however
    // few of them the condition keeps. (A list narrower than its index, a
    // party's lines found through the index of every line by day, reads
    // every line of its spans: `spans` bounds that.)
    bool forEachPageWhere(const QString& condition, const QVariantList& params, int rows, int spans,
                          const std::function<bool(const RowSet& page, int done)>& visit);

    // The statement of a page: the rows after `after` (the key of the row
    // before, none for the first rows), the first part between `spanFrom` and
    // `spanTo` where given. Also the tests' and the benchmarks' way to
    // explain a page's plan.
    QString pageSql(bool after, bool spanFrom, bool spanTo, bool limit = true, bool keys = true,
                    const QString& condition = QString()) const;

protected:
    RowSet readPage(int first, int size, const RowSet* previous) override;

private:
    struct Span {
        QVariant value;
        int firstRow = 0;
    };
    static QStringList columnsOf(const Db& db, const KeysetQuery& query);
    QString orderBy() const;
    QVariantList keyOf(const RowSet& rows, int row) const;
    // A condition that narrows the list, and its bound values.
    struct Narrowing {
        QString condition;
        QVariantList params;
    };
    RowSet read(const std::optional<QVariantList>& after, const QVariant& spanFrom, const QVariant& spanTo, int limit,
                bool keys = true, const Narrowing& narrowing = {}) const;
    bool forEachSpans(const Narrowing& narrowing, int rows, int spans,
                      const std::function<bool(const RowSet& page, int done)>& visit) const;
    // The key of the row just before `first`; none where the page starts
    // a span, or the list.
    std::optional<QVariantList> keyBefore(int first);
    int spanOf(int row) const;

    const Db& db_;
    KeysetQuery query_;
    QList<Span> spans_;
    std::optional<QList<QVariantList>> pageEnds_; // without spans: the key of each page's last row
};

} // namespace kavri::db
