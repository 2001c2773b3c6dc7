/*
 * Decides whether a book is sound and puts what is wrong with it into words. whyCopyRefused asks
 * in a fixed order and stops at the first reason: damage to the file, no book in it, a newer
 * version, then the counts from failedChecks. An empty text or list means that nothing was found.
 */
#include "shell/bookcheck.h"

#include "platform/db/db.h"
#include "platform/db/schemascript.h"
#include "shell/bookdatabase.h"

#include <QFile>
#include <QStringList>

namespace kavri::shell {

QList<FailedCheck> failedChecks(db::Db& book)
{
    QFile file(QStringLiteral(":/shell/consistency.sql"));
    // An empty list would read as a sound book, so missing checks throw instead.
    if (!file.open(QIODevice::ReadOnly))
        throw db::DbError(db::DbError::Kind::Other, QStringLiteral("The book's checks are missing from the program."));
    QList<FailedCheck> failed;
    for (const QString& statement : db::splitStatements(QString::fromUtf8(file.readAll()))) {
        // One row is read from each statement, with a name and a count; a count of 0 means the
        // check is kept.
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
    // Reached with no findings when the check gave no rows or nothing but headings. The text must
    // not be empty even then, as whyCopyRefused takes an empty one for a sound file.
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

QString whyCopyRefused(db::Db& copy)
{
    if (const QString damage = fileDamage(copy); !damage.isEmpty())
        return QStringLiteral("it is damaged (%1)").arg(damage);
    if (!copy.tableExists(QStringLiteral("businessinfo")))
        return QStringLiteral("it holds no book");
    // Asked before keepUp, which throws BookProblem for a newer form, where a reason is to be
    // returned here.
    if (const QString newer = newerFormVersion(copy); !newer.isEmpty())
        return QStringLiteral("it was written by version %1 of Kavri Point of Sale, newer than this one (%2); restore "
                              "it with version %1 or later")
            .arg(newer, programVersion());
    // Writes to the copy when its form is not the current one, so the connection must allow
    // writing.
    keepUp(copy);
    const QList<FailedCheck> failed = failedChecks(copy);
    if (failed.isEmpty())
        return {};
    QStringList broken;
    for (const FailedCheck& f : failed)
        broken << QStringLiteral("%1: %2").arg(f.name).arg(f.violations);
    return QStringLiteral("it breaks the book's checks (%1)").arg(broken.join(QStringLiteral("; ")));
}

} // namespace kavri::shell
