#include "platform/db/pagedrows.h"

#include "platform/db/db.h"

#include <algorithm>

namespace kavri::db {

QVariant PagedRows::value(int row, QStringView column)
{
    if (row < 0 || row >= count_)
        return {};
    const RowSet& rows = page(row / PageSize);
    const int at = row % PageSize;
    return at < rows.count() ? rows.value(at, column) : QVariant();
}

const RowSet& PagedRows::page(int index)
{
    for (qsizetype i = 0; i < pages_.size(); ++i) {
        if (pages_[i].index == index) {
            pages_.move(i, 0);
            return pages_.first().rows;
        }
    }
    const RowSet* previous = nullptr;
    for (const Kept& kept : pages_)
        if (kept.index == index - 1)
            previous = &kept.rows;
    RowSet rows = readPage(index * PageSize, PageSize, previous);
    pages_.prepend(Kept{index, std::move(rows)});
    if (pages_.size() > KeptPages)
        pages_.removeLast();
    return pages_.first().rows;
}

bool PagedRows::forEachPage(const std::function<bool(const RowSet& page, int done)>& visit)
{
    // Larger pages than a grid's, each going on from the one before, and
    // none of them kept: a print reads each row once.
    RowSet previous;
    for (int first = 0; first < count_; first += ReadAllRows) {
        RowSet rows = readPage(first, std::min(ReadAllRows, count_ - first), first > 0 ? &previous : nullptr);
        if (!visit(rows, std::min(count_, first + ReadAllRows)))
            return false;
        previous = std::move(rows);
    }
    return true;
}

namespace {

QString keyName(int part)
{
    return QStringLiteral("Key%1").arg(part);
}

// "k0 > ? OR (k0 = ? AND (k1 > ? OR (k1 = ? AND k2 > ?)))": after a key,
// each part in its direction. The values are bound in the order of the marks.
QString afterCondition(const QList<KeyPart>& key, int from = 0)
{
    const KeyPart& part = key[from];
    const QString beyond = part.expression + (part.descending ? QStringLiteral(" < ?") : QStringLiteral(" > ?"));
    if (from == key.size() - 1)
        return beyond;
    return QStringLiteral("(%1 OR (%2 = ? AND (%3)))").arg(beyond, part.expression, afterCondition(key, from + 1));
}

// "k0 AS Key0, k1 AS Key1": the key's parts as columns of the rows.
QString keyColumns(const QList<KeyPart>& key)
{
    QStringList parts;
    for (int i = 0; i < key.size(); ++i)
        parts << QStringLiteral("%1 AS %2").arg(key[i].expression, keyName(i));
    return parts.join(QStringLiteral(", "));
}

QVariantList afterParams(const QVariantList& key)
{
    QVariantList params;
    for (qsizetype i = 0; i < key.size(); ++i) {
        params << key[i];
        if (i < key.size() - 1)
            params << key[i];
    }
    return params;
}

} // namespace

KeysetRows::KeysetRows(const Db& db, KeysetQuery query)
    : PagedRows(columnsOf(db, query), 0), db_(db), query_(std::move(query))
{
    const QString counted = query_.countFrom.isEmpty() ? query_.from : query_.countFrom;
    if (!query_.spans) {
        setCount(db_.scalar(QStringLiteral("SELECT COUNT(*) %1 WHERE %2").arg(counted, query_.where), query_.params)
                     .toInt());
        return;
    }
    const QString first = query_.key.first().expression;
    const RowSet perSpan =
        !query_.spanCounts.isEmpty()
            ? db_.rows(query_.spanCounts, query_.spanParams)
            : db_.rows(QStringLiteral("SELECT %1 AS Span, COUNT(*) AS Lines %2 WHERE %3 GROUP BY %1 ORDER BY %1%4")
                           .arg(first, counted, query_.where,
                                query_.key.first().descending ? QStringLiteral(" DESC") : QString()),
                       query_.params);
    int count = 0;
    for (int i = 0; i < perSpan.count(); ++i) {
        spans_ << Span{perSpan.value(i, 0), count};
        count += perSpan.value(i, 1).toInt();
    }
    setCount(count);
}

QStringList KeysetRows::columnsOf(const Db& db, const KeysetQuery& query)
{
    // The names the statement gives its columns, as the engine spells them.
    return db.rows(QStringLiteral("SELECT %1, %2 %3 WHERE 1 = 0").arg(query.columns, keyColumns(query.key), query.from))
        .columns();
}

QString KeysetRows::orderBy() const
{
    QStringList parts;
    for (const KeyPart& part : query_.key)
        parts << part.expression + (part.descending ? QStringLiteral(" DESC") : QString());
    return parts.join(QStringLiteral(", "));
}

QString KeysetRows::pageSql(bool after, bool spanFrom, bool spanTo, bool limit, bool keys, const QString& condition) const
{
    // The bounds of the spans come first: SQLite enters the index by the
    // first bounds of a column it meets, and a page's days are narrower than
    // the report's period.
    const KeyPart& first = query_.key.first();
    const QString from = first.descending ? QStringLiteral(" <= ?") : QStringLiteral(" >= ?");
    const QString to = first.descending ? QStringLiteral(" >= ?") : QStringLiteral(" <= ?");
    QStringList where;
    if (spanFrom)
        where << first.expression + from;
    if (spanTo)
        where << first.expression + to;
    if (after)
        where << first.expression + from;
    where << QStringLiteral("(%1)").arg(query_.where);
    if (!condition.isEmpty())
        where << QStringLiteral("(%1)").arg(condition);
    if (after)
        where << afterCondition(query_.key);
    return QStringLiteral("SELECT %1%2 %3 WHERE %4 ORDER BY %5%6")
        .arg(query_.columns, keys ? QStringLiteral(", ") + keyColumns(query_.key) : QString(), query_.from,
             where.join(QStringLiteral(" AND ")), orderBy(), limit ? QStringLiteral(" LIMIT ?") : QString());
}

RowSet KeysetRows::read(const std::optional<QVariantList>& after, const QVariant& spanFrom, const QVariant& spanTo,
                        int limit, bool keys, const Narrowing& narrowing) const
{
    QVariantList params;
    if (!spanFrom.isNull())
        params << spanFrom;
    if (!spanTo.isNull())
        params << spanTo;
    if (after)
        params << after->first();
    params << query_.params << narrowing.params;
    if (after)
        params << afterParams(*after);
    if (limit > 0)
        params << limit;
    const QString sql =
        pageSql(after.has_value(), !spanFrom.isNull(), !spanTo.isNull(), limit > 0, keys, narrowing.condition);
    return query_.plannedForTheirValues ? db_.rowsPlannedForTheirValues(sql, params) : db_.rows(sql, params);
}

QVariantList KeysetRows::keyOf(const RowSet& rows, int row) const
{
    QVariantList key;
    for (int i = 0; i < query_.key.size(); ++i)
        key << rows.value(row, keyName(i));
    return key;
}

int KeysetRows::spanOf(int row) const
{
    const auto after = std::upper_bound(spans_.cbegin(), spans_.cend(), row,
                                        [](int r, const Span& s) { return r < s.firstRow; });
    return int(after - spans_.cbegin()) - 1;
}

std::optional<QVariantList> KeysetRows::keyBefore(int first)
{
    if (first <= 0)
        return std::nullopt;
    if (query_.spans) {
        const Span& span = spans_[spanOf(first)];
        const int skip = first - span.firstRow;
        if (skip == 0)
            return std::nullopt;
        // The keys of the span up to the row before: a span is one day's rows.
        // The span is bounded on both sides rather than named, as a page's
        // spans are: SQLite without planner statistics took the period's
        // bounds over an equal day, and read the rest of the year's lines
        // for a page in the middle of the journal's year.
        const RowSet keys = db_.rows(QStringLiteral("SELECT %1 %2 WHERE %3 >= ? AND %3 <= ? AND (%4) ORDER BY %5 LIMIT ?")
                                         .arg(keyColumns(query_.key), query_.from, query_.key.first().expression,
                                              query_.where, orderBy()),
                                     QVariantList{span.value, span.value} + query_.params << skip);
        return keyOf(keys, keys.count() - 1);
    }
    if (!pageEnds_) {
        // The key of every page's last row, in one pass over the keys.
        const RowSet ends = db_.rows(
            QStringLiteral("SELECT * FROM (SELECT %1, ROW_NUMBER() OVER (ORDER BY %2) AS RowNo %3 WHERE %4) p"
                           " WHERE RowNo % ? = 0 ORDER BY RowNo")
                .arg(keyColumns(query_.key), orderBy(), query_.from, query_.where),
            QVariantList(query_.params) << PageSize);
        pageEnds_.emplace();
        for (int i = 0; i < ends.count(); ++i)
            pageEnds_->append(keyOf(ends, i));
    }
    const int page = first / PageSize - 1;
    if (page < 0 || page >= pageEnds_->size())
        return std::nullopt;
    return pageEnds_->at(page);
}

RowSet KeysetRows::readPage(int first, int size, const RowSet* previous)
{
    std::optional<QVariantList> after;
    if (previous && !previous->isEmpty())
        after = keyOf(*previous, previous->count() - 1);
    else
        after = keyBefore(first);
    if (!query_.spans || spans_.isEmpty())
        return read(after, {}, {}, size);
    return read(after, spans_[spanOf(first)].value, spans_[spanOf(std::min(first + size, count()) - 1)].value, size);
}

bool KeysetRows::forEachPage(const std::function<bool(const RowSet& page, int done)>& visit)
{
    if (query_.spans)
        return forEachSpans({}, ReadAllRows, int(spans_.size()), visit);
    int done = 0;
    std::optional<QVariantList> after;
    while (done < count()) {
        const RowSet rows = read(after, {}, {}, ReadAllRows);
        if (rows.isEmpty())
            break;
        done += rows.count();
        if (!visit(rows, done))
            return false;
        after = keyOf(rows, rows.count() - 1);
    }
    return true;
}

bool KeysetRows::forEachPageWhere(const QString& condition, const QVariantList& params, int rows, int spans,
                                  const std::function<bool(const RowSet& page, int done)>& visit)
{
    Q_ASSERT(query_.spans);
    return forEachSpans({condition, params}, rows, spans, visit);
}

bool KeysetRows::forEachSpans(const Narrowing& narrowing, int rows, int spans,
                              const std::function<bool(const RowSet& page, int done)>& visit) const
{
    // A read takes the spans that end within `rows` of its first row, at
    // most `spans` of them (a span longer than that alone).
    const auto end = [this](qsizetype span) { return span + 1 < spans_.size() ? spans_[span + 1].firstRow : count(); };
    int done = 0;
    for (qsizetype from = 0; from < spans_.size();) {
        qsizetype to = from;
        while (to + 1 < spans_.size() && to + 1 - from < spans && end(to + 1) - spans_[from].firstRow <= rows)
            ++to;
        const RowSet page = read(std::nullopt, spans_[from].value, spans_[to].value, 0, false, narrowing);
        done += page.count();
        if (!visit(page, done))
            return false;
        from = to + 1;
    }
    return true;
}

} // namespace kavri::db
