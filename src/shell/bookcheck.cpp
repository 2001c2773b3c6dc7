#include "shell/bookcheck.h"

#include "platform/db/db.h"
#include "platform/db/schemascript.h"

#include <QFile>
#include <QStringList>

namespace kavri::shell {

QList<FailedCheck> failedChecks(db::Db& book)
{
    QFile file(QStringLiteral(":/shell/consistency.sql"));
    if (!file.open(QIODevice::ReadOnly))
        throw db::DbError(db::DbError::Kind::Other, QStringLiteral("The book's checks are missing from the program."));
    QList<FailedCheck> failed;
    for (const QString& statement : db::splitStatements(QString::fromUtf8(file.readAll()))) {
        const auto row = book.rows(statement);
        const qint64 violations = row.value(u"violations").toLongLong();
        if (violations != 0)
            failed.append({row.value(u"name").toString(), violations});
    }
    return failed;
}

namespace {

// What SQLite's check of a file found, in one line: its first findings (a
// row of the check may hold several lines, under a heading that names the
// database, "*** in database main ***").
QString integrityFindings(const db::RowSet& integrity)
{
    constexpr int Shown = 3;
    QStringList found;
    for (int i = 0; i < integrity.count() && found.size() < Shown; ++i)
        for (const QString& line : integrity.value(i, 0).toString().split(QLatin1Char('\n'), Qt::SkipEmptyParts))
            if (!line.trimmed().startsWith(QLatin1String("***")) && found.size() < Shown)
                found << line.trimmed();
    return found.isEmpty() ? QStringLiteral("SQLite's check of it gave no answer") : found.join(QStringLiteral("; "));
}

} // namespace

QString fileDamage(db::Db& book)
{
    if (book.engine() != db::Engine::Sqlite)
        return {};
    const db::RowSet integrity = book.rows(QStringLiteral("PRAGMA integrity_check"));
    if (integrity.count() == 1 && integrity.value(0, 0).toString() == QLatin1String("ok"))
        return {};
    return integrityFindings(integrity);
}

} // namespace kavri::shell
