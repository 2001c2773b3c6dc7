#include "shell/bookdatabase.h"

#include "platform/db/schemascript.h"

#include <QFile>

namespace kavri::shell {

namespace {

QString resourceText(const QString& path)
{
    QFile f(path);
    if (!f.open(QIODevice::ReadOnly))
        throw db::DbError(db::DbError::Kind::Other, QStringLiteral("Missing resource ") + path);
    return QString::fromUtf8(f.readAll());
}

} // namespace

QString schemaScript()
{
    return resourceText(QStringLiteral(":/shell/schema.sql"));
}

QString seedScript()
{
    return resourceText(QStringLiteral(":/shell/seed.sql"));
}

QString viewsScript()
{
    return resourceText(QStringLiteral(":/shell/views.sql"));
}

std::unique_ptr<db::Db> openBook(const db::DbConfig& config, const QString& connectionName)
{
    auto book = db::Db::open(config, connectionName);
    db::createIfEmpty(*book, schemaScript(), seedScript(), QStringLiteral("businessinfo"));
    keepUp(*book);
    return book;
}

void keepUp(db::Db& book)
{
    auto tx = book.transaction();
    book.runScript(resourceText(QStringLiteral(":/shell/upkeep.sql")));
    book.runScript(viewsScript());
    tx.commit();
}

} // namespace kavri::shell
