#include "shell/backup.h"

#include "platform/db/db.h"

#include <QDir>
#include <QFile>
#include <QProcess>
#include <QProcessEnvironment>

namespace kavri::shell {

namespace {

QString stamp(const QDateTime& when)
{
    return when.toString(QStringLiteral("yyyyMMdd-HHmmss"));
}

BackupResult backUpSqlite(const db::DbConfig& config, const QString& target)
{
    try {
        auto book = db::Db::open(config);
        // VACUUM INTO writes a consistent snapshot, whatever other
        // connections are doing meanwhile.
        book->exec(QStringLiteral("VACUUM INTO ?"), {target});
    } catch (const db::DbError& e) {
        QFile::remove(target);
        return {false, {}, e.message()};
    }
    QFile::setPermissions(target, QFileDevice::ReadOwner | QFileDevice::WriteOwner);
    return {true, target, {}};
}

BackupResult backUpPostgres(const db::DbConfig& config, const QString& target)
{
    QProcess dump;
    auto env = QProcessEnvironment::systemEnvironment();
    env.insert(QStringLiteral("PGPASSWORD"), config.password); // not on the command line
    dump.setProcessEnvironment(env);
    QStringList args = {QStringLiteral("--format=custom"), QStringLiteral("--file"), target,
                        QStringLiteral("--host"), config.host, QStringLiteral("--port"), QString::number(config.port),
                        QStringLiteral("--username"), config.user, QStringLiteral("--no-password")};
    if (!config.schema.isEmpty())
        args << QStringLiteral("--schema") << config.schema;
    args << config.name;
    dump.start(QStringLiteral("pg_dump"), args);
    if (!dump.waitForFinished(-1) || dump.exitStatus() != QProcess::NormalExit || dump.exitCode() != 0) {
        QFile::remove(target);
        const QString why = dump.error() == QProcess::FailedToStart
                                ? QStringLiteral("pg_dump could not be started.")
                                : QString::fromLocal8Bit(dump.readAllStandardError()).trimmed();
        return {false, {}, why};
    }
    return {true, target, {}};
}

} // namespace

BackupResult backUpBook(const db::DbConfig& config, const QString& folder, const QDateTime& when)
{
    const QDir dir(folder);
    if (!dir.exists())
        return {false, {}, QStringLiteral("The folder %1 does not exist.").arg(QDir::toNativeSeparators(folder))};
    const bool sqlite = config.engine == db::Engine::Sqlite;
    const QString target = dir.filePath(QStringLiteral("kavri-%1.%2").arg(stamp(when), sqlite ? "db" : "dump"));
    if (QFile::exists(target))
        return {false, {}, QStringLiteral("%1 already exists.").arg(QDir::toNativeSeparators(target))};
    return sqlite ? backUpSqlite(config, target) : backUpPostgres(config, target);
}

} // namespace kavri::shell
