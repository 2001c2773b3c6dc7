/*
 * Appends one entry per statement to a text file named by the environment. The environment is read
 * once, on the first call of active(), and the answer, a log or null, stands until the program
 * ends. write() builds its entry before it takes the lock, then holds the lock until the file is
 * closed again.
 */
#include "platform/db/statementlog.h"

#include <QCoreApplication>
#include <QDateTime>
#include <QFile>
#include <QRegularExpression>

#include <cstdio>
#include <memory>
#include <mutex>
#include <utility>

namespace kavri::db {

namespace {

// One lock for the whole process, not one per object, so that two logs on the same file take turns
// as well.
std::mutex& logLock()
{
    static std::mutex lock;
    return lock;
}

} // namespace

StatementLog::StatementLog(const QString& file, bool plans) : file_(file), plans_(plans) {}

StatementLog* StatementLog::active()
{
    static const std::unique_ptr<StatementLog> log = []() -> std::unique_ptr<StatementLog> {
        const QString file = qEnvironmentVariable("KAVRI_SQL_LOG");
        if (file.isEmpty())
            return nullptr;
        return std::make_unique<StatementLog>(file, qEnvironmentVariable("KAVRI_SQL_LOG_PLANS") == QLatin1String("1"));
    }();
    return log.get();
}

bool StatementLog::hasPlan(const QString& sql)
{
    // Only the first word counts: "  select 1" matches, while a statement that opens with a
    // comment or a bracket does not.
    static const QRegularExpression planned(QStringLiteral("^\\s*(SELECT|WITH|INSERT|UPDATE|DELETE)\\b"),
                                            QRegularExpression::CaseInsensitiveOption);
    return planned.match(sql).hasMatch();
}

void StatementLog::write(qint64 nanoseconds, const QString& sql, qsizetype values, bool refused,
                         const QStringList& plan)
{
    // The statement goes in last because each arg() call replaces the lowest marker left anywhere
    // in the string: a "%5" inside the SQL would otherwise be filled by a later call. 1234567
    // nanoseconds print as 1.235 ms.
    QString entry = QStringLiteral("%1 pid %2 %3 ms %4 values%5: %6\n")
                        .arg(QDateTime::currentDateTime().toString(Qt::ISODateWithMs))
                        .arg(QCoreApplication::applicationPid())
                        .arg(nanoseconds / 1e6, 0, 'f', 3)
                        .arg(values)
                        .arg(refused ? QStringLiteral(", refused") : QString())
                        .arg(sql.simplified());
    for (const QString& step : plan)
        entry += QStringLiteral("    %1\n").arg(step);
    const QByteArray bytes = entry.toUtf8();
    const std::lock_guard<std::mutex> held(logLock());
    // Opened for each entry, so that several copies of the program append
    // to one file without their entries crossing, and a log moved away is
    // begun again.
    QFile out(file_);
    // The permissions apply only when this call creates the file; one that exists keeps its own.
    if (!out.open(QIODevice::WriteOnly | QIODevice::Append | QIODevice::Unbuffered,
                  QFileDevice::ReadOwner | QFileDevice::WriteOwner)) {
        // Guarded by the lock held above. Only the first failure in the process is reported; every
        // entry that fails is dropped.
        static bool told = false;
        if (!std::exchange(told, true))
            std::fprintf(stderr, "KAVRI_SQL_LOG: cannot write %s: %s\n", qPrintable(file_), qPrintable(out.errorString()));
        return;
    }
    out.write(bytes);
}

} // namespace kavri::db
