/*
 * Moves the [database] group between a QSettings and a DbConfig, and derives from the result what
 * PostgreSQL clients are given. An unknown engine stops fromSettings at once with SettingProblem,
 * whereas sslmode is taken as written and checked only when connectOptions or clientEnvironment
 * asks for it, as a DbError. Those two share the same helpers for the timeout and the TLS mode, so
 * the program's own connection and the client programs it starts follow the same rules.
 */
#include "platform/db/dbconfig.h"

#include "platform/db/dberror.h"

#include <QDir>
#include <QProcessEnvironment>
#include <QSettings>
#include <QStandardPaths>

#include <algorithm>

namespace kavri::db {

QString DbConfig::defaultPassword()
{
    return QStringLiteral("Hv7RkW2pZn4TqLx9Bc5M");
}

// Qt builds AppDataLocation from the application's organization and name, so both must be set
// before this is called or the path changes. The directory is not created here.
QString DbConfig::defaultFile()
{
    const QString dir = QStandardPaths::writableLocation(QStandardPaths::AppDataLocation);
    return QDir(dir).filePath(QStringLiteral("kavri.db"));
}

namespace {

// The engine the [database] group names: SQLite where it names none.
Engine namedEngine(const QSettings& s)
{
    // A missing key and a blank one both end as an empty word, and so as SQLite. Case and outer
    // spaces do not matter: " PostgreSQL " is Postgres.
    const QString word = s.value(QStringLiteral("database/engine")).toString().trimmed();
    const auto is = [&word](const char* name) { return word.compare(QLatin1String(name), Qt::CaseInsensitive) == 0; };
    if (word.isEmpty() || is("sqlite"))
        return Engine::Sqlite;
    if (is("postgres") || is("postgresql"))
        return Engine::Postgres;
    throw SettingProblem(QStringLiteral("The settings file %1 names engine=%2 under [database], an engine the program "
                                        "does not know. It takes engine=sqlite (the default: a book in one file) or "
                                        "engine=postgres (also written postgresql: a book on a PostgreSQL server). "
                                        "Correct the setting, then try again; nothing was opened or made.")
                             .arg(QDir::toNativeSeparators(s.fileName()), word));
}

} // namespace

DbConfig DbConfig::fromSettings(QSettings& s)
{
    DbConfig c;
    // This must stay before beginGroup: namedEngine looks up the full key database/engine, which
    // inside the group would become database/database/engine, be missing and give SQLite. A throw
    // here also leaves no group open on the caller's QSettings.
    c.engine = namedEngine(s);
    s.beginGroup(QStringLiteral("database"));
    c.file = s.value(QStringLiteral("file"), defaultFile()).toString();
    // What counts is whether the key is there, not its value: file= with the very path of
    // defaultFile() still leaves namedIn at Settings.
    if (c.engine == Engine::Sqlite && !s.contains(QStringLiteral("file")))
        c.namedIn = NamedIn::DefaultPlace;
    c.host = s.value(QStringLiteral("host"), QStringLiteral("localhost")).toString();
    c.port = s.value(QStringLiteral("port"), 5432).toInt();
    c.name = s.value(QStringLiteral("name"), QStringLiteral("kavri")).toString();
    c.schema = s.value(QStringLiteral("schema")).toString();
    c.user = s.value(QStringLiteral("user"), QStringLiteral("kavri")).toString();
    c.password = s.value(QStringLiteral("password"), defaultPassword()).toString();
    // The fallbacks here and for connect_timeout and sslmode are the member initializers in the
    // header (15000, 10 and prefer), so a default is changed there alone.
    c.busyTimeoutMs = s.value(QStringLiteral("busy_timeout"), c.busyTimeoutMs).toInt();
    c.connectTimeoutSeconds = s.value(QStringLiteral("connect_timeout"), c.connectTimeoutSeconds).toInt();
    c.sslMode = s.value(QStringLiteral("sslmode"), c.sslMode).toString().trimmed();
    c.sslRootCert = s.value(QStringLiteral("sslrootcert")).toString();
    s.endGroup();
    return c;
}

void DbConfig::save(QSettings& s) const
{
    s.beginGroup(QStringLiteral("database"));
    // One spelling is written for each engine, so a setting read as postgresql is saved as
    // postgres. namedIn is not stored; fromSettings works it out again.
    s.setValue(QStringLiteral("engine"), engine == Engine::Postgres ? QStringLiteral("postgres")
                                                                   : QStringLiteral("sqlite"));
    s.setValue(QStringLiteral("file"), file);
    s.setValue(QStringLiteral("host"), host);
    s.setValue(QStringLiteral("port"), port);
    s.setValue(QStringLiteral("name"), name);
    s.setValue(QStringLiteral("schema"), schema);
    s.setValue(QStringLiteral("user"), user);
    s.setValue(QStringLiteral("password"), password);
    s.setValue(QStringLiteral("busy_timeout"), busyTimeoutMs);
    s.setValue(QStringLiteral("connect_timeout"), connectTimeoutSeconds);
    s.setValue(QStringLiteral("sslmode"), sslMode);
    if (!sslRootCert.isEmpty())
        s.setValue(QStringLiteral("sslrootcert"), sslRootCert);
    s.endGroup();
}

namespace {

// A value as the client library reads it in its options: quoted, with its
// quotes and backslashes escaped.
QString quotedOption(QString value)
{
    // Backslashes go first; the other way round, the one put before a quote would itself be
    // doubled. For example C:\o'k becomes 'C:\\o\'k'.
    value.replace(QLatin1Char('\\'), QStringLiteral("\\\\"));
    value.replace(QLatin1Char('\''), QStringLiteral("\\'"));
    return QLatin1Char('\'') + value + QLatin1Char('\'');
}

// The sslmode the client library is given: the setting (or PGSSLMODE of a
// book named on the command line) as it stands, lower case, or its default.
QString checkedSslMode(const QString& setting, DbConfig::NamedIn namedIn)
{
    static const QStringList modes = {QStringLiteral("disable"), QStringLiteral("allow"), QStringLiteral("prefer"),
                                      QStringLiteral("require"), QStringLiteral("verify-ca"),
                                      QStringLiteral("verify-full")};
    // The list is compared exactly, so the setting is lowered first: Require passes as require.
    // The message below quotes the setting as the user wrote it.
    const QString mode = setting.isEmpty() ? QStringLiteral("prefer") : setting.toLower();
    if (!modes.contains(mode))
        throw DbError(DbError::Kind::Other,
                      (namedIn == DbConfig::NamedIn::CommandLine
                           ? QStringLiteral("the environment's PGSSLMODE=%1 is none of %2")
                           : QStringLiteral("the setting sslmode=%1 under [database] is none of %2"))
                          .arg(setting, modes.join(QStringLiteral(", "))));
    return mode;
}

// A server that accepts and never answers must not hang the program.
int connectTimeout(int setting)
{
    // The client library takes zero or a negative timeout as waiting without end, so anything
    // below 2 is raised to 2: 0 gives 2, 10 stays 10. Text that toInt cannot read arrives here as
    // 0.
    return std::max(2, setting);
}

} // namespace

QString DbConfig::connectOptions() const
{
    // With the defaults the result is connect_timeout=10;sslmode=prefer.
    QStringList options = {QStringLiteral("connect_timeout=%1").arg(connectTimeout(connectTimeoutSeconds)),
                           QStringLiteral("sslmode=") + checkedSslMode(sslMode, namedIn)};
    if (!sslRootCert.isEmpty())
        options << QStringLiteral("sslrootcert=") + quotedOption(sslRootCert);
    return options.join(QLatin1Char(';'));
}

// `base` is a copy, so the caller's environment is untouched. Variables of the same name are
// replaced and the others pass through.
QProcessEnvironment DbConfig::clientEnvironment(QProcessEnvironment base) const
{
    base.insert(QStringLiteral("PGPASSWORD"), password);
    base.insert(QStringLiteral("PGCONNECT_TIMEOUT"), QString::number(connectTimeout(connectTimeoutSeconds)));
    base.insert(QStringLiteral("PGSSLMODE"), checkedSslMode(sslMode, namedIn));
    // The path goes in without quotedOption, since an environment value is not parsed as an option
    // list. When it is empty, a PGSSLROOTCERT already in `base` stays.
    if (!sslRootCert.isEmpty())
        base.insert(QStringLiteral("PGSSLROOTCERT"), sslRootCert);
    return base;
}

QString DbConfig::describe() const
{
    // %5 stands second in the text but is filled last, with its own leading space, so an empty
    // schema leaves no gap. A schema named shop gives: PostgreSQL database "kavri" (schema shop)
    // on localhost:5432 as kavri.
    if (engine == Engine::Postgres)
        return QStringLiteral("PostgreSQL database \"%1\"%5 on %2:%3 as %4")
            .arg(name, host)
            .arg(port)
            .arg(user, schema.isEmpty() ? QString() : QStringLiteral(" (schema %1)").arg(schema));
    return QStringLiteral("SQLite file %1").arg(QDir::toNativeSeparators(file));
}

} // namespace kavri::db
