#include "platform/db/sqlitefile.h"

#include "platform/db/dberror.h"

#include <QDir>
#include <QFile>

#include <sqlite3.h>

namespace kavri::db {

namespace {

QByteArray nativePath(const QString& file)
{
    return QFile::encodeName(file);
}

bool hasSqliteHeader(const QString& file)
{
    QFile f(file);
    if (!f.open(QIODevice::ReadOnly))
        throw DbError(DbError::Kind::Other, f.errorString()); // the caller names the file
    static const QByteArray header("SQLite format 3", 16); // with its closing zero byte
    return f.read(header.size()) == header;
}

} // namespace

bool sqliteFileHolds(const QString& file, const QString& table, int busyTimeoutMs)
{
    if (!hasSqliteHeader(file))
        return false;
    sqlite3* handle = nullptr;
    sqlite3_stmt* statement = nullptr;
    const auto closed = [&handle, &statement] {
        sqlite3_finalize(statement);
        sqlite3_close(handle);
    };
    const auto fail = [&handle, &closed]() {
        const QString why = handle ? QString::fromUtf8(sqlite3_errmsg(handle)) : QStringLiteral("out of memory");
        const int code = handle ? sqlite3_errcode(handle) : SQLITE_NOMEM;
        closed();
        // the caller names the file
        return DbError(code == SQLITE_BUSY || code == SQLITE_LOCKED ? DbError::Kind::Busy : DbError::Kind::Other, why);
    };
    if (sqlite3_open_v2(nativePath(file).constData(), &handle, SQLITE_OPEN_READONLY, nullptr) != SQLITE_OK)
        throw fail();
    sqlite3_busy_timeout(handle, busyTimeoutMs);
    const QByteArray name = table.toLower().toUtf8();
    if (sqlite3_prepare_v2(handle, "SELECT COUNT(*) FROM sqlite_master WHERE type = 'table' AND lower(name) = ?", -1,
                           &statement, nullptr)
            != SQLITE_OK
        || sqlite3_bind_text(statement, 1, name.constData(), int(name.size()), SQLITE_TRANSIENT) != SQLITE_OK
        || sqlite3_step(statement) != SQLITE_ROW)
        throw fail();
    const bool holds = sqlite3_column_int(statement, 0) > 0;
    closed();
    return holds;
}

} // namespace kavri::db
