#include "shell/bookarguments.h"

#include <QRegularExpression>
#include <QSettings>

namespace kavri::shell {

QString bookUsage()
{
    return QStringLiteral(
        "BOOK is a SQLite file; or --settings FILE, the [database] group of a settings file as the program reads"
        " it; or --server HOST[:PORT]/DATABASE [--user kavri] [--schema NAME], a PostgreSQL database, its"
        " password taken from KAVRI_DB_PASSWORD (else the program's default)");
}

std::optional<db::DbConfig> takeBook(QStringList& arguments)
{
    if (arguments.isEmpty())
        return std::nullopt;
    const QString first = arguments.takeFirst();
    if (first == QLatin1String("--settings")) {
        if (arguments.isEmpty())
            return std::nullopt;
        QSettings settings(arguments.takeFirst(), QSettings::IniFormat);
        return db::DbConfig::fromSettings(settings);
    }
    if (first != QLatin1String("--server"))
        return first.startsWith(QLatin1Char('-')) ? std::nullopt : std::optional<db::DbConfig>(fileBook(first));
    // HOST[:PORT]/NAME, then --user and --schema in any order.
    static const QRegularExpression server(QStringLiteral("^([^:/]+)(?::(\\d+))?/(\\w+)$"));
    const auto m = server.match(arguments.isEmpty() ? QString() : arguments.takeFirst());
    if (!m.hasMatch())
        return std::nullopt;
    db::DbConfig c;
    c.engine = db::Engine::Postgres;
    c.host = m.captured(1);
    c.port = m.captured(2).isEmpty() ? 5432 : m.captured(2).toInt();
    c.name = m.captured(3);
    c.user = QStringLiteral("kavri");
    c.password = qEnvironmentVariable("KAVRI_DB_PASSWORD", db::DbConfig::defaultPassword());
    while (arguments.size() >= 2 && (arguments[0] == QLatin1String("--user") || arguments[0] == QLatin1String("--schema"))) {
        const QString option = arguments.takeFirst();
        (option == QLatin1String("--user") ? c.user : c.schema) = arguments.takeFirst();
    }
    return c;
}

db::DbConfig fileBook(const QString& file)
{
    db::DbConfig c;
    c.file = file;
    return c;
}

} // namespace kavri::shell
