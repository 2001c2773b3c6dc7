#include "shell/bookdatabase.h"

#include "platform/core/safewrite.h"
#include "platform/db/schemascript.h"
#include "shell/keptsums.h"
#include "shell/linecopies.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QRegularExpression>
#include <QSet>
#include <QSettings>

namespace kavri::shell {

namespace {

const QString ProbeTable = QStringLiteral("businessinfo");

QString resourceText(const QString& path)
{
    QFile f(path);
    if (!f.open(QIODevice::ReadOnly))
        throw db::DbError(db::DbError::Kind::Other, QStringLiteral("Missing resource ") + path);
    return QString::fromUtf8(f.readAll());
}

QString nativeFile(const db::DbConfig& config)
{
    return QDir::toNativeSeparators(QFileInfo(config.file).absoluteFilePath());
}

[[noreturn]] void missingFile(const db::DbConfig& config)
{
    throw BookProblem(QStringLiteral("The book %1 does not exist. The settings name it under [database] as file=. "
                                     "If it was moved or renamed, put it back or name its new place there; if it "
                                     "was lost, restore your latest back-up to that place. No new book was made.")
                          .arg(nativeFile(config)));
}

[[noreturn]] void holdsNoBook(const db::DbConfig& config)
{
    throw BookProblem(QStringLiteral("The file %1 holds no book. The settings name it under [database] as file=. "
                                     "Restore your latest back-up to that place, or name the right file there. "
                                     "Nothing was changed.")
                          .arg(nativeFile(config)));
}

// The views, tables and indexes a script makes, by name in lower case.
QStringList madeBy(const QString& script)
{
    static const QRegularExpression made(
        QStringLiteral("CREATE\\s+(?:UNIQUE\\s+)?(?:VIEW|INDEX|TABLE)\\s+(?:IF\\s+NOT\\s+EXISTS\\s+)?(\\w+)"),
        QRegularExpression::CaseInsensitiveOption);
    QStringList out;
    for (auto m = made.globalMatch(script); m.hasNext();)
        out << m.next().captured(1).toLower();
    return out;
}

// The names of the book's tables, views, indexes and triggers, in lower case.
QSet<QString> bookObjects(const db::Db& book)
{
    const QString sql = book.engine() == db::Engine::Sqlite
        ? QStringLiteral("SELECT lower(name) FROM sqlite_master")
        : QStringLiteral("SELECT c.relname FROM pg_class c JOIN pg_namespace n ON n.oid = c.relnamespace"
                         " WHERE n.nspname = current_schema()"
                         " UNION ALL SELECT g.tgname FROM pg_trigger g JOIN pg_class c ON c.oid = g.tgrelid"
                         " JOIN pg_namespace n ON n.oid = c.relnamespace WHERE n.nspname = current_schema()");
    const db::RowSet rows = book.rows(sql);
    QSet<QString> out;
    for (int i = 0; i < rows.count(); ++i)
        out.insert(rows.value(i, 0).toString().toLower());
    return out;
}

const QString RecipeIndex = QStringLiteral("TransactionsRecipeProduct");

// One bill of material per product is held by a unique index. A book from
// before it may hold two recipes of one product: it gets the index at the
// first start after one of them is deleted; until then the save refuses a
// recipe of a product that another recipe names, so no third one comes.
void keepOneRecipePerProduct(db::Db& book)
{
    const QVariant twice = book.scalar(QStringLiteral("SELECT lower(Text1) FROM Transactions WHERE TranType = 95"
                                                      " GROUP BY lower(Text1) HAVING COUNT(*) > 1 LIMIT 1"));
    if (twice.isNull())
        book.exec(QStringLiteral("CREATE UNIQUE INDEX IF NOT EXISTS %1 ON Transactions"
                                 " (lower(Text1)) WHERE TranType = 95").arg(RecipeIndex));
}

// What a start gives a book: the statements and the names of what they make.
struct StartForm {
    QString digest;
    QStringList objects;
};

StartForm startForm(const db::Db& book, const QString& upkeep, const QString& views)
{
    // The copies a line carries are part of the form: a book whose lines
    // lack one is given it (addMissingCopies).
    QString statements = upkeep + views + LineCopies::ledgerColumns().join(u',') + LineCopies::stockColumns().join(u',');
    QStringList objects = madeBy(upkeep) + madeBy(views);
    for (const KeptSum& sum : keptSums())
        statements += keptSumDefinition(sum, book);
    for (const QString& name : keptSumObjects())
        objects << name.toLower();
    objects << RecipeIndex.toLower(); // until an older book's two recipes of a product are one
    return {formDigest(statements), objects};
}

// Whether the last start gave the book this form and it still has all it made.
bool hasForm(db::Db& book, const StartForm& form)
{
    if (storedForm(book, QStringLiteral("start")) != form.digest)
        return false;
    const QSet<QString> present = bookObjects(book);
    for (const QString& name : form.objects)
        if (!present.contains(name))
            return false;
    return true;
}

// A SQLite book whose planner statistics were gathered once (the large
// generated books are) gets them for the indexes a start has just made too:
// the planner takes an index without them for a cheap one, and a save's
// number query walked a year's documents through a report's index. Only the
// indexes without them are read, each whole (a sample misleads the planner
// as much as none), so a start after an upgrade reads the new indexes once.
// A book that never had them keeps the planner's plain estimates, which
// choose well. The server keeps its own statistics.
void keepStatisticsWhole(db::Db& book)
{
    if (book.engine() != db::Engine::Sqlite
        || book.scalar(QStringLiteral("SELECT COUNT(*) FROM sqlite_master WHERE name = 'sqlite_stat1'")).toInt() == 0)
        return;
    const db::RowSet unread = book.rows(QStringLiteral(
        "SELECT name FROM sqlite_master WHERE type = 'index' AND name NOT LIKE 'sqlite_%'"
        " AND name NOT IN (SELECT idx FROM sqlite_stat1 WHERE idx IS NOT NULL) ORDER BY name"));
    for (int i = 0; i < unread.count(); ++i) {
        QString name = unread.value(i, u"name").toString(); // the book's own catalogue, quoted all the same
        book.exec(QStringLiteral("ANALYZE \"%1\"").arg(name.replace(QLatin1Char('"'), QStringLiteral("\"\""))));
    }
}

} // namespace

BookProblem bookProblem(const db::DbConfig& config, const db::DbError& error)
{
    const QString cause = error.message().trimmed();
    if (config.engine == db::Engine::Postgres) {
        return BookProblem(QStringLiteral("%1 cannot be opened: %2. Check that the server runs and that this computer "
                                          "reaches it, and check the [database] settings (host, port, name, user, "
                                          "password); then start the program again.")
                               .arg(bookPlace(config), cause));
    }
    return BookProblem(QStringLiteral("%1 cannot be opened: %2. Check that you may read and write the file and its "
                                      "folder. If the file is damaged, restore your latest back-up to that place, or "
                                      "name another book under [database] as file= in the settings.")
                           .arg(bookPlace(config), cause));
}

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

QString bookPlace(const db::DbConfig& config)
{
    if (config.engine == db::Engine::Postgres)
        return QStringLiteral("The book in database \"%1\" on the PostgreSQL server %2:%3")
            .arg(config.name, config.host)
            .arg(config.port);
    return QStringLiteral("The book %1").arg(nativeFile(config));
}

std::unique_ptr<db::Db> openBook(const db::DbConfig& config, NewBook newBook, const QString& connectionName)
{
    const bool sqlite = config.engine == db::Engine::Sqlite;
    const bool mayCreate = !sqlite || newBook == NewBook::MayCreate;
    if (sqlite && !mayCreate && !QFileInfo(config.file).isFile())
        missingFile(config);
    try {
        auto book = db::Db::open(config, connectionName,
                                 mayCreate ? db::Db::MissingFile::Create : db::Db::MissingFile::Refuse);
        if (!mayCreate && !book->tableExists(ProbeTable))
            holdsNoBook(config);
        db::createIfEmpty(*book, schemaScript(), seedScript(), ProbeTable);
        keepUp(*book);
        return book;
    } catch (const db::DbError& e) {
        throw bookProblem(config, e);
    }
}

std::unique_ptr<db::Db> openSettingsBook(QSettings& settings)
{
    const db::DbConfig config = db::DbConfig::fromSettings(settings);
    const QString fileKey = QStringLiteral("database/file");
    const bool atDefaultPlace = config.engine == db::Engine::Sqlite && !settings.contains(fileKey);
    std::unique_ptr<db::Db> book;
    try {
        book = openBook(config, atDefaultPlace ? NewBook::MayCreate : NewBook::MustExist);
    } catch (const BookProblem& problem) {
        throw BookProblem(problem.text() + QStringLiteral(" The settings are in %1.")
                                               .arg(QDir::toNativeSeparators(settings.fileName())));
    }
    if (atDefaultPlace) {
        settings.setValue(fileKey, config.file);
        saveSettingsPrivately(settings);
    }
    return book;
}

void keepUp(db::Db& book)
{
    QString upkeep = resourceText(QStringLiteral(":/shell/upkeep.sql"));
    if (book.engine() == db::Engine::Sqlite)
        upkeep += resourceText(QStringLiteral(":/shell/upkeep-sqlite.sql"));
    const QString views = viewsScript();
    const StartForm form = startForm(book, upkeep, views);
    if (hasForm(book, form))
        return;
    auto tx = book.transaction();
    addMissingCopies(book);
    book.runScript(upkeep);
    keepOneRecipePerProduct(book);
    book.runScript(views);
    keepSums(book);
    storeForm(book, QStringLiteral("start"), form.digest);
    tx.commit();
    keepStatisticsWhole(book);
}

} // namespace kavri::shell
