/*
 * Turns the words at the front of a tool's command line into the DbConfig that describes its book.
 * takeBook looks at the first word and passes the work to settingsBook, fileBook or serverBook.
 * The words it uses leave the caller's list, so the tool's own arguments stand at the front
 * afterwards. No database is opened here.
 */
#include "shell/bookarguments.h"

#include <QRegularExpression>
#include <QSettings>

namespace kavri::shell {

QString bookUsage()
{
    return QStringLiteral(
        "BOOK is a SQLite file; or --settings FILE, the [database] group of a settings file as the program reads"
        " it; or --server HOST[:PORT]/DATABASE [--user kavri] [--schema NAME], a PostgreSQL database, its"
        " password taken from KAVRI_DB_PASSWORD (else the program's default) and its TLS from PGSSLMODE (else"
        " prefer) and PGSSLROOTCERT");
}

std::optional<db::DbConfig> takeBook(QStringList& arguments)
{
    if (arguments.isEmpty())
        return std::nullopt;
    const QString first = arguments.takeFirst();
    if (first == QLatin1String("--settings")) {
        if (arguments.isEmpty())
            return std::nullopt;
        return settingsBook(arguments.takeFirst());
    }
    // Another word that starts with a dash is refused, so a mistyped --setings does not become the
    // name of a file.
    if (first != QLatin1String("--server"))
        return first.startsWith(QLatin1Char('-')) ? std::nullopt : std::optional<db::DbConfig>(fileBook(first));
    // HOST[:PORT]/NAME, then --user and --schema in any order.
    const QString server = arguments.isEmpty() ? QString() : arguments.takeFirst();
    QString user, schema;
    // Two words must remain, the option and its value: a trailing --user without a value stays in
    // the list. Where an option is given twice, the later value wins.
    while (arguments.size() >= 2 && (arguments[0] == QLatin1String("--user") || arguments[0] == QLatin1String("--schema"))) {
        const QString option = arguments.takeFirst();
        (option == QLatin1String("--user") ? user : schema) = arguments.takeFirst();
    }
    return serverBook(server, user, schema);
}

std::optional<db::DbConfig> serverBook(const QString& server, const QString& user, const QString& schema)
{
    static const QRegularExpression written(QStringLiteral("^([^:/]+)(?::(\\d+))?/(\\w+)$"));
    const auto m = written.match(server);
    if (!m.hasMatch())
        return std::nullopt;
    db::DbConfig c;
    c.engine = db::Engine::Postgres;
    c.host = m.captured(1);
    // db1:6000/shop gives port 6000; db1/shop captures no port and gets 5432.
    c.port = m.captured(2).isEmpty() ? 5432 : m.captured(2).toInt();
    c.name = m.captured(3);
    c.user = user.isEmpty() ? QStringLiteral("kavri") : user;
    c.schema = schema;
    c.password = qEnvironmentVariable("KAVRI_DB_PASSWORD", db::DbConfig::defaultPassword());
    // The caller's TLS, as the server's own client programs take it.
    c.sslMode = qEnvironmentVariable("PGSSLMODE", c.sslMode).trimmed();
    c.sslRootCert = qEnvironmentVariable("PGSSLROOTCERT");
    // Makes a failure to open the book speak of the command line rather than of the settings.
    c.namedIn = db::DbConfig::NamedIn::CommandLine;
    return c;
}

db::DbConfig settingsBook(const QString& file)
{
    QSettings settings(file, QSettings::IniFormat);
    return db::DbConfig::fromSettings(settings);
}

db::DbConfig fileBook(const QString& file)
{
    db::DbConfig c;
    c.file = file;
    c.namedIn = db::DbConfig::NamedIn::CommandLine;
    return c;
}

} // namespace kavri::shell
