#include "reports/common/workingrows.h"

#include "platform/db/db.h"
#include "platform/db/dialect.h"

#include <QDate>

#include <algorithm>

namespace kavri::reports {

namespace {

// Each print's working rows have a table of their own.
int tablesMade = 0;

} // namespace

WorkingRows::WorkingRows(db::Db& db, const QString& kind, QStringList columns)
    : db_(db), table_(QStringLiteral("Working%1%2").arg(kind).arg(++tablesMade)), columns_(std::move(columns))
{
    for (const QString& column : columns_)
        names_ << column.section(QLatin1Char(' '), 0, 0);
}

WorkingRows::~WorkingRows()
{
    rows_.reset();
    // A window closed without printing made no table: a statement that
    // changes the schema would only make the connection prepare every
    // statement it keeps afresh.
    if (!made_)
        return;
    try {
        db_.runScript(QStringLiteral("DROP TABLE IF EXISTS ") + table_);
    } catch (const db::DbError&) {
        // A connection that broke took its temporary tables with it.
    }
}

void WorkingRows::fill(const Select& select)
{
    rows_.reset();
    // Made where missing: a server's connection opened again has lost it.
    db_.runScript(db::sql::translateScript(QStringLiteral("CREATE TEMP TABLE IF NOT EXISTS %1 (Pos INTEGER PRIMARY KEY, %2)")
                                               .arg(table_, columns_.join(QStringLiteral(", "))),
                                           db_.engine()));
    made_ = true;
    db_.exec(QStringLiteral("DELETE FROM ") + table_);
    db_.exec(QStringLiteral("INSERT INTO %1 (Pos, %2) %3").arg(table_, names_.join(QStringLiteral(", ")), select.sql),
             select.params);
}

RowSource& WorkingRows::rows()
{
    if (!rows_) {
        db::KeysetQuery q;
        QStringList shown;
        for (const QString& name : names_)
            shown << QStringLiteral("w.") + name;
        q.columns = shown.join(QStringLiteral(", "));
        q.from = QStringLiteral("FROM ") + table_ + QStringLiteral(" w");
        q.where = QStringLiteral("1 = 1");
        q.key = {db::KeyPart{QStringLiteral("w.Pos")}};
        rows_ = std::make_unique<KeysetRows>(db_, q);
    }
    return *rows_;
}

namespace {

// The first day of a month ("2026-08") and of the month after it.
QString monthStart(const QString& month)
{
    return month + QStringLiteral("-01");
}

QString monthEnd(const QString& month)
{
    return QDate::fromString(monthStart(month), Qt::ISODate).addMonths(1).toString(Qt::ISODate);
}

struct KeyRows {
    QVariant key;
    QList<std::pair<QString, int>> months;
    int rows = 0;
};

// The keys with their rows by month, in order.
QList<KeyRows> keyRows(const db::RowSet& keys)
{
    QList<KeyRows> out;
    for (int i = 0; i < keys.count(); ++i) {
        const QVariant key = keys.value(i, u"PartKey");
        if (out.isEmpty() || out.last().key != key)
            out.append(KeyRows{key, {}, 0});
        const int rows = keys.value(i, u"PartRows").toInt();
        out.last().months.append({keys.value(i, u"PartMonth").toString(), rows});
        out.last().rows += rows;
    }
    return out;
}

} // namespace

QList<WorkingRows::Part> WorkingRows::partsOf(const db::RowSet& keys, int rows)
{
    QList<Part> parts;
    int held = 0;
    for (const KeyRows& key : keyRows(keys)) {
        if (key.rows <= rows || key.months.size() < 2 || key.months.first().first.isEmpty()) {
            if (parts.isEmpty() || held >= rows || !parts.last().from.isEmpty()) {
                parts.append(Part{});
                held = 0;
            }
            parts.last().keys << key.key;
            held += std::max(1, key.rows);
            continue;
        }
        // A key of many rows goes in parts of whole months.
        int inPart = 0;
        for (qsizetype m = 0; m < key.months.size(); ++m) {
            if (inPart == 0)
                parts.append(Part{{key.key}, monthStart(key.months[m].first), {}, false});
            inPart += key.months[m].second;
            if (inPart >= rows || m == key.months.size() - 1) {
                parts.last().to = monthEnd(key.months[m].first);
                inPart = 0;
            }
        }
        parts.last().last = true;
        held = rows;
    }
    return parts;
}

report::RowBatches WorkingRows::inParts(QList<Part> parts, std::function<void(const Part& part)> store, int total)
{
    // The part the table holds: the first is stored at once, so that the
    // rows of a print made are those of the book when it was made.
    auto held = std::make_shared<qsizetype>(-1);
    if (!parts.isEmpty()) {
        store(parts.first());
        *held = 0;
    }
    return [this, parts = std::move(parts), store = std::move(store), total, held](const report::BatchVisit& visit) {
        int before = 0;
        try {
            for (qsizetype p = 0; p < parts.size(); ++p) {
                if (*held != p)
                    store(parts[p]);
                *held = p;
                RowSource& stored = rows();
                const bool read = printBatches(stored)([&](const db::RowSet& batch, int done, int) {
                    return visit(batch, before + done, std::max(total, before + done));
                });
                if (!read)
                    return false;
                before += stored.count();
            }
        } catch (...) {
            // A pass broken off may leave the table without its part (a
            // store refused half way) or gone (with a connection the
            // refusal broke): the next pass, the print laid out again,
            // stores its parts afresh.
            *held = -1;
            throw;
        }
        return true;
    };
}

} // namespace kavri::reports
