#include "reports/common/workingrows.h"

#include "platform/db/db.h"
#include "platform/db/dialect.h"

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
    try {
        db_.runScript(QStringLiteral("DROP TABLE IF EXISTS ") + table_);
    } catch (const db::DbError&) {
        // A connection that broke took its temporary tables with it.
    }
}

void WorkingRows::fill(const QString& select, const QVariantList& params)
{
    rows_.reset();
    // Made where missing: a server's connection opened again has lost it.
    db_.runScript(db::sql::translateScript(QStringLiteral("CREATE TEMP TABLE IF NOT EXISTS %1 (Pos INTEGER PRIMARY KEY, %2)")
                                               .arg(table_, columns_.join(QStringLiteral(", "))),
                                           db_.engine()));
    db_.exec(QStringLiteral("DELETE FROM ") + table_);
    db_.exec(QStringLiteral("INSERT INTO %1 (Pos, %2) %3").arg(table_, names_.join(QStringLiteral(", ")), select), params);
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

} // namespace kavri::reports
