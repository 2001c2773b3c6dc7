#include "shell/bookcheck.h"

#include "platform/db/db.h"
#include "platform/db/schemascript.h"

#include <QFile>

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

} // namespace kavri::shell
