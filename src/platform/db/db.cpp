#include "platform/db/db.h"

#include "platform/db/dialect.h"
#include "platform/db/schemascript.h"
#include "platform/db/sqlitelocks.h"
#include "platform/db/statementlog.h"

#include <QAtomicInt>
#include <QDir>
#include <QElapsedTimer>
#include <QFile>
#include <QFileInfo>
#include <QRegularExpression>
#include <QScopeGuard>
#include <QSqlDriver>
#include <QSqlError>
#include <QSqlQuery>
#include <QSqlRecord>
#include <QThread>

#include <sqlite3.h>

#include <algorithm>
#include <exception>
#include <optional>
#include <utility>

namespace kavri::db {

namespace {

// The size in bytes of a new SQLite book's pages (Db::configureSqlite).
constexpr int NewBookPageSize = 1024;

bool sqliteCode(const QString& code, int primary)
{
    bool ok = false;
    const int n = code.toInt(&ok);
    return ok && (n & 0xff) == primary; // extended codes keep the primary one in their low byte
}

// A connection error is a server gone away only on PostgreSQL. SQLite's
// driver reports every failed step as one (a check refused, a full disk, a
// failed read of the file), and a book file has no connection to lose.
DbError::Kind kindOf(const QSqlError& e, bool server)
{
    const QString code = e.nativeErrorCode();
    const QString text = e.databaseText();
    if (code == QLatin1String("23505") || code == QLatin1String("2067") || code == QLatin1String("1555")
        || text.contains(QLatin1String("UNIQUE constraint failed")))
        return DbError::Kind::UniqueViolation;
    if (code == QLatin1String("23503") || code == QLatin1String("787")
        || text.contains(QLatin1String("FOREIGN KEY constraint failed")))
        return DbError::Kind::ForeignKeyViolation;
    // SQLite: busy or locked; PostgreSQL: lock or statement timeout, a
    // serialisation failure, a deadlock.
    if (sqliteCode(code, 5) || sqliteCode(code, 6) || code == QLatin1String("55P03") || code == QLatin1String("57014")
        || code == QLatin1String("40001") || code == QLatin1String("40P01")
        || text.contains(QLatin1String("database is locked")))
        return DbError::Kind::Busy;
    if (server
        && (e.type() == QSqlError::ConnectionError || code.startsWith(QLatin1String("08"))
            || code == QLatin1String("57P01") || code == QLatin1String("57P02") || code == QLatin1String("57P03")
            || text.contains(QLatin1String("server closed the connection"))
            || text.contains(QLatin1String("no connection to the server"))))
        return DbError::Kind::Lost;
    // SQLite: a page that is not what it should be, or a file that is no database.
    if (!server && (sqliteCode(code, 11) || sqliteCode(code, 26)))
        return DbError::Kind::Damaged;
    return DbError::Kind::Other;
}

// The database's own message in one line: PostgreSQL's DETAIL lines and the
// quoted input it echoes ("invalid input syntax for type bigint: "...""),
// which may be what the user typed, are left out.
QString shortText(const QSqlError& e)
{
    QString text = e.databaseText().trimmed();
    if (text.isEmpty())
        text = e.driverText().trimmed();
    text = text.section(QLatin1Char('\n'), 0, 0).trimmed();
    static const QRegularExpression severity(QStringLiteral("^(ERROR|FATAL|PANIC):\\s*"));
    text.remove(severity);
    const qsizetype echoed = text.indexOf(QLatin1String(": \""));
    if (echoed >= 0)
        text.truncate(echoed);
    static const QRegularExpression quotedValue(QStringLiteral("\\bvalue \"[^\"]*\""));
    text.replace(quotedValue, QStringLiteral("value"));
    return text;
}

// Why a connection could not be made, whole: the client library tries each
// address of the server's name in turn and says for each why it failed (the
// first may refuse the connection where the next one's certificate is not
// trusted), each with its indented hints. Each address's cause is kept, in
// the order tried, joined by semicolons, its hints in parentheses, without
// the server's word for how grave it is ("FATAL:  "), which leads the
// message or follows an address's "failed: ", and without a full stop at the
// end of a line, so that the cause reads as one clause. It echoes nothing
// the user typed.
QString connectionText(const QSqlError& e)
{
    const QString text = e.databaseText().trimmed().isEmpty() ? e.driverText() : e.databaseText();
    static const QRegularExpression severity(QStringLiteral("(^|:\\s+)(ERROR|FATAL|PANIC):\\s+"));
    QString whole;
    for (const QString& line : text.split(QLatin1Char('\n'))) {
        QString said = line.trimmed().replace(severity, QStringLiteral("\\1"));
        if (said.endsWith(QLatin1Char('.')))
            said.chop(1);
        if (said.isEmpty())
            continue;
        if (whole.isEmpty())
            whole = said;
        else if (line.front().isSpace())
            whole += QStringLiteral(" (%1)").arg(said);
        else
            whole += QStringLiteral("; ") + said;
    }
    return whole;
}

// SQLite's message with what it leaves out of a failed read or write of a
// file: "disk I/O error: No space left on device".
QString withSystemCause(const QString& text, const QSqlDatabase& db, Engine engine)
{
    const QString cause = engine == Engine::Sqlite && db.isOpen() ? systemCauseOf(sqliteHandle(db)) : QString();
    return cause.isEmpty() ? text : QStringLiteral("%1: %2").arg(text, cause);
}

[[noreturn]] void fail(const QSqlError& e, const QString& sql, const QSqlDatabase& db, Engine engine)
{
    throw DbError(kindOf(e, engine == Engine::Postgres), withSystemCause(shortText(e), db, engine),
                  sql.simplified().left(300));
}

bool isStrippedControl(QChar c)
{
    return c.category() == QChar::Other_Control && c != QLatin1Char('\t') && c != QLatin1Char('\n');
}

// Text as the book keeps it: control characters other than tab and newline
// (a NUL above all, which ends a statement's text on PostgreSQL and a bound
// value on SQLite) are left out.
QString withoutControls(const QString& text)
{
    if (std::none_of(text.begin(), text.end(), isStrippedControl))
        return text;
    QString out;
    out.reserve(text.size());
    for (const QChar c : text)
        if (!isStrippedControl(c))
            out += c;
    return out;
}

// Values as both engines store them: yes/no as 0/1, dates as ISO texts,
// texts without control characters.
QVariant storable(const QVariant& v)
{
    switch (v.typeId()) {
    case QMetaType::QString:
        return v.isNull() ? v : QVariant(withoutControls(v.toString()));
    case QMetaType::Bool:
        return v.isNull() ? QVariant() : QVariant(v.toBool() ? 1 : 0);
    case QMetaType::QDate:
        return v.isNull() ? QVariant() : QVariant(sql::isoDate(v.toDate()));
    case QMetaType::QDateTime:
        return v.isNull() ? QVariant() : QVariant(sql::isoDateTime(v.toDateTime()));
    default:
        return v;
    }
}

// Whether a statement changes what prepared statements were prepared against.
bool changesSchema(const QString& sql)
{
    static const QRegularExpression ddl(QStringLiteral("^\\s*(CREATE|DROP|ALTER)\\b"),
                                        QRegularExpression::CaseInsensitiveOption);
    return ddl.match(sql).hasMatch();
}

QString insertSql(const QString& table, const QStringList& columns, const QString& key)
{
    QString sql = QStringLiteral("INSERT INTO %1 (%2) VALUES (%3)")
                      .arg(table, sql::columnList(columns), sql::placeholders(columns.size()));
    if (!key.isEmpty())
        sql += QStringLiteral(" RETURNING ") + sql::column(key);
    return sql;
}

// Whether a statement may run again on a new connection when the old one
// was found broken: it starts a transaction, reads, or sets the session, so
// it wrote nothing the server kept.
bool startsAfresh(const QString& sql)
{
    static const QRegularExpression afresh(QStringLiteral("^\\s*(BEGIN|SELECT|WITH|SHOW|SET|EXPLAIN)\\b"),
                                           QRegularExpression::CaseInsensitiveOption);
    return afresh.match(sql).hasMatch();
}

QString nextConnectionName()
{
    static QAtomicInt counter;
    return QStringLiteral("kavri-%1").arg(counter.fetchAndAddRelaxed(1) + 1);
}

void createPrivateFile(const QString& path)
{
    const QFileInfo info(path);
    if (info.exists())
        return;
    QDir().mkpath(info.absolutePath());
    QFile f(path);
    // Never over a file that another copy starting at the same moment made.
    if (!f.open(QIODevice::WriteOnly | QIODevice::NewOnly)) {
        if (QFileInfo::exists(path))
            return;
        throw DbError(DbError::Kind::Other, QStringLiteral("Cannot create the database file %1: %2")
                                                .arg(QDir::toNativeSeparators(path), f.errorString()));
    }
    f.close();
    f.setPermissions(QFileDevice::ReadOwner | QFileDevice::WriteOwner);
}

// SQLite's own lower() folds the ASCII letters alone; PostgreSQL's folds
// every alphabet. The book's connections replace it with Unicode's, so that
// "öztürk" finds "ÖZTÜRK" on both engines and the indexes on lower() hold
// what every lookup computes.
void unicodeLower(sqlite3_context* context, int, sqlite3_value** argv)
{
    sqlite3_value* value = argv[0];
    if (sqlite3_value_type(value) == SQLITE_NULL) {
        sqlite3_result_null(context);
        return;
    }
    const auto* text = reinterpret_cast<const char*>(sqlite3_value_text(value));
    const int size = sqlite3_value_bytes(value);
    QByteArray folded(text, size);
    if (std::all_of(folded.cbegin(), folded.cend(), [](char c) { return uchar(c) < 0x80; }))
        folded = folded.toLower();
    else
        folded = QString::fromUtf8(folded).toLower().toUtf8();
    sqlite3_result_text(context, folded.constData(), int(folded.size()), SQLITE_TRANSIENT);
}

void foldCaseAsUnicode(const QSqlDatabase& connection)
{
    sqlite3* handle = sqliteHandle(connection);
    if (sqlite3_create_function_v2(handle, "lower", 1, SQLITE_UTF8 | SQLITE_DETERMINISTIC, nullptr, unicodeLower,
                                   nullptr, nullptr, nullptr)
        != SQLITE_OK)
        throw DbError(DbError::Kind::Other, QString::fromUtf8(sqlite3_errmsg(handle)));
}

} // namespace

// The prepared statements of one connection, by their text; the least
// recently run goes when more than Kept are held.
class Db::Statements {
public:
    static constexpr int Kept = 256;

    QSqlQuery& prepared(const QSqlDatabase& db, Engine engine, const QString& sql)
    {
        const auto it = kept_.find(sql);
        if (it != kept_.end()) {
            it->lastRun = ++runs_;
            return *it->query;
        }
        if (kept_.size() >= Kept)
            forgetLeastRecent();
        auto query = std::make_shared<QSqlQuery>(db);
        query->setForwardOnly(true);
        if (!query->prepare(sql))
            fail(query->lastError(), sql, db, engine);
        kept_.insert(sql, Kept_{query, ++runs_});
        return *query;
    }

    void clear() { kept_.clear(); }
    int count() const { return int(kept_.size()); }

private:
    struct Kept_ {
        std::shared_ptr<QSqlQuery> query;
        quint64 lastRun = 0;
    };

    void forgetLeastRecent()
    {
        auto oldest = kept_.begin();
        for (auto it = kept_.begin(); it != kept_.end(); ++it)
            if (it->lastRun < oldest->lastRun)
                oldest = it;
        kept_.erase(oldest);
    }

    QHash<QString, Kept_> kept_;
    quint64 runs_ = 0;
};

Db::Db(const DbConfig& config, QString connectionName)
    : config_(config), connection_(std::move(connectionName)), statements_(std::make_unique<Statements>()),
      busyWait_(std::make_unique<BusyWait>())
{
}

void Db::run(const QString& sql, const QVariantList& params, const std::function<void(QSqlQuery&)>& read,
             Prepared prepared) const
{
    logged(sql, params, [&] { attempt(sql, [&] { runOnce(sql, params, read, prepared); }); });
}

void Db::logged(const QString& sql, const QVariantList& params, const std::function<void()>& statement) const
{
    StatementLog* log = StatementLog::active();
    if (!log) {
        statement();
        return;
    }
    QElapsedTimer clock;
    clock.start();
    try {
        statement();
    } catch (...) {
        log->write(clock.nsecsElapsed(), sql, params.size(), true);
        throw;
    }
    const qint64 took = clock.nsecsElapsed();
    log->write(took, sql, params.size(), false,
               log->withPlans() && StatementLog::hasPlan(sql) ? planOf(sql, params) : QStringList());
}

namespace {

// The statement with PostgreSQL's numbered placeholders ($1, $2, ...) for
// the driver's question marks; a question mark inside quotes is text.
QString numberedPlaceholders(const QString& sql)
{
    QString out;
    out.reserve(sql.size() + 16);
    QChar quote;
    int n = 0;
    for (const QChar c : sql) {
        if (!quote.isNull()) {
            if (c == quote)
                quote = QChar();
        } else if (c == u'\'' || c == u'"') {
            quote = c;
        } else if (c == u'?') {
            out += QLatin1Char('$') + QString::number(++n);
            continue;
        }
        out += c;
    }
    return out;
}

} // namespace

// The database's plan of a statement, for the statement log; the plan's own
// statements are not logged. SQLite explains it with its values. A server
// cannot prepare EXPLAIN: the statement is prepared on its own and its
// plan for any values explained (the plan a statement kept prepared comes
// to), with no value written into the text; inside a savepoint, or a
// transaction of its own, so that a statement it cannot explain breaks
// nothing and the setting goes with it.
QStringList Db::planOf(const QString& sql, const QVariantList& params) const
{
    return engine() == Engine::Sqlite ? sqlitePlanOf(sql, params) : serverPlanOf(sql, params.size());
}

QStringList Db::sqlitePlanOf(const QString& sql, const QVariantList& params) const
{
    QSqlQuery q(handle());
    q.setForwardOnly(true);
    QStringList steps;
    if (q.prepare(QStringLiteral("EXPLAIN QUERY PLAN ") + sql)) {
        for (qsizetype i = 0; i < params.size(); ++i)
            q.bindValue(int(i), storable(params[i]));
        if (q.exec())
            while (q.next())
                steps << q.value(3).toString();
    }
    if (steps.isEmpty())
        steps << QStringLiteral("(no plan: %1)").arg(shortText(q.lastError()));
    return steps;
}

QStringList Db::serverPlanOf(const QString& sql, qsizetype values) const
{
    const bool inside = depth_ > 0;
    const auto run = [this](const QString& statement) {
        QSqlQuery q(handle());
        q.setForwardOnly(true);
        q.exec(statement);
        return q;
    };
    run(inside ? QStringLiteral("SAVEPOINT kavri_plan") : QStringLiteral("BEGIN"));
    run(QStringLiteral("SET LOCAL plan_cache_mode = force_generic_plan"));
    QStringList steps;
    QSqlQuery prepared = run(QStringLiteral("PREPARE kavri_plan AS ") + numberedPlaceholders(sql));
    QSqlError error = prepared.lastError();
    if (!error.isValid()) {
        const QString nulls = QStringList(values, QStringLiteral("NULL")).join(u',');
        QSqlQuery plan = run(values > 0 ? QStringLiteral("EXPLAIN EXECUTE kavri_plan(%1)").arg(nulls)
                                        : QStringLiteral("EXPLAIN EXECUTE kavri_plan"));
        while (plan.next())
            steps << plan.value(0).toString();
        error = plan.lastError();
    }
    if (steps.isEmpty())
        steps << QStringLiteral("(no plan: %1)").arg(shortText(error));
    if (inside) {
        run(QStringLiteral("ROLLBACK TO SAVEPOINT kavri_plan"));
        run(QStringLiteral("RELEASE SAVEPOINT kavri_plan"));
    } else {
        run(QStringLiteral("ROLLBACK"));
    }
    // A prepared statement outlives the rollback: it goes once the
    // transaction can run statements again, also after a plan refused.
    if (!prepared.lastError().isValid())
        run(QStringLiteral("DEALLOCATE kavri_plan"));
    return steps;
}

void Db::runOnce(const QString& sql, const QVariantList& params, const std::function<void(QSqlQuery&)>& read,
                 Prepared prepared) const
{
    if (params.isEmpty()) {
        // Without values there is nothing to bind; PostgreSQL cannot prepare
        // statements such as CREATE DATABASE.
        QSqlQuery q(handle());
        q.setForwardOnly(true);
        if (!q.exec(sql))
            fail(q.lastError(), sql, handle(), engine());
        if (changesSchema(sql))
            statements_->clear();
        read(q);
        return;
    }
    std::optional<QSqlQuery> anew;
    if (prepared == Prepared::Anew && engine() == Engine::Postgres) {
        anew.emplace(handle());
        anew->setForwardOnly(true);
        if (!anew->prepare(sql))
            fail(anew->lastError(), sql, handle(), engine());
    }
    QSqlQuery& q = anew ? *anew : statements_->prepared(handle(), engine(), sql);
    const auto finished = qScopeGuard([&q] { q.finish(); });
    for (qsizetype i = 0; i < params.size(); ++i)
        q.bindValue(int(i), storable(params[i]));
    if (!q.exec())
        fail(q.lastError(), sql, handle(), engine());
    read(q);
}

std::unique_ptr<Db> Db::open(const DbConfig& config, const QString& connectionName, MissingFile missing)
{
    const QString name = connectionName.isEmpty() ? nextConnectionName() : connectionName;
    std::unique_ptr<Db> db(new Db(config, name));
    QSqlDatabase h;
    if (config.engine == Engine::Sqlite) {
        if (missing == MissingFile::Create)
            createPrivateFile(config.file);
        else if (!QFileInfo(config.file).isFile())
            throw DbError(DbError::Kind::Other,
                          QStringLiteral("The file %1 does not exist.").arg(QDir::toNativeSeparators(config.file)));
        h = QSqlDatabase::addDatabase(QStringLiteral("QSQLITE"), name);
        h.setDatabaseName(config.file);
    } else {
        h = QSqlDatabase::addDatabase(QStringLiteral("QPSQL"), name);
        h.setHostName(config.host);
        h.setPort(config.port);
        h.setDatabaseName(config.name);
        h.setUserName(config.user);
        h.setPassword(config.password);
        h.setConnectOptions(config.connectOptions());
    }
    db->busyTimeoutMs_ = config.busyTimeoutMs;
    db->connect();
    return db;
}

void Db::connect()
{
    QSqlDatabase h = handle();
    if (!h.open()) {
        const QSqlError e = h.lastError();
        const auto kind = engine() == Engine::Postgres ? DbError::Kind::Lost : DbError::Kind::Other;
        throw DbError(kind, connectionText(e)); // the caller names the file or server
    }
    setBusyTimeout(busyTimeoutMs_); // first: the settings below may wait for another copy
    if (engine() == Engine::Sqlite)
        configureSqlite();
    else
        configurePostgres();
}

// A connection to a server that went away is opened again before the next
// statement that starts afresh (a transaction, or one outside any), with the
// session's settings; a transaction it broke is gone with it, and its
// statements fail until it ends.
void Db::reconnectIfLost() const
{
    if (!lost_ || depth_ > 0)
        return;
    QSqlDatabase h = handle();
    h.close(); // first: the statements it prepared go without a word to the server
    statements_->clear();
    lost_ = false;
    try {
        const_cast<Db&>(*this).connect(); // the connection changes, not the book
    } catch (const DbError&) {
        lost_ = true;
        throw;
    }
}

// Runs one statement; a statement that starts afresh and finds the
// connection broken (the server restarted since the last one) runs again on
// a new one. A statement inside a transaction never does: the server rolled
// the transaction back.
void Db::attempt(const QString& sql, const std::function<void()>& statement) const
{
    reconnectIfLost();
    try {
        statement();
    } catch (const DbError& e) {
        if (e.kind() != DbError::Kind::Lost || engine() != Engine::Postgres)
            throw;
        lost_ = true;
        if (depth_ > 0)
            transactionLost_ = true;
        if (depth_ > 0 || !startsAfresh(sql))
            throw;
        reconnectIfLost();
        statement();
    }
}

void Db::setBusyTimeout(int milliseconds)
{
    busyTimeoutMs_ = milliseconds;
    const int ms = std::max(0, milliseconds);
    // SQLite waits this long for another copy's write lock; PostgreSQL this
    // long for any lock another connection holds.
    if (engine() == Engine::Sqlite)
        busyWait_->install(sqliteHandle(handle()), ms);
    else
        execRaw(QStringLiteral("SET lock_timeout = %1").arg(ms));
}

Db::~Db()
{
    checkpoints_.reset(); // first: its thread and its hook on the connection go
    statements_.reset();
    {
        QSqlDatabase h = QSqlDatabase::database(connection_, false);
        if (h.isOpen())
            h.close();
    }
    QSqlDatabase::removeDatabase(connection_);
}

void Db::configureSqlite()
{
    foldCaseAsUnicode(handle());
    execRaw(QStringLiteral("PRAGMA foreign_keys = ON"));
    // A new book's pages are of 1 kB, not SQLite's 4 kB: a save changes a
    // page or two of each of some forty indexes and, in those ordered by
    // item, one page beside each of its items; its commit writes each page
    // it changed whole into the log and syncs it, and the sync's time goes
    // with what it writes. A book's page size is fixed when the book is
    // made: on any other book this does nothing.
    execRaw(QStringLiteral("PRAGMA page_size = %1").arg(NewBookPageSize));
    // A new file turns to the write-ahead log under an exclusive lock. Copies
    // starting together on a new book all ask for it, and SQLite refuses all
    // but one at once, without waiting (its busy handler would deadlock them),
    // so the others ask again, for as long as a write waits for a lock.
    QElapsedTimer waited;
    waited.start();
    for (;;) {
        try {
            execRaw(QStringLiteral("PRAGMA journal_mode = WAL"));
            break;
        } catch (const DbError& e) {
            if (!e.isBusy() || waited.elapsed() > busyTimeoutMs_)
                throw;
        }
        QThread::msleep(10);
    }
    // A commit is on disk when it is reported done: it survives a power cut
    // and a crash of the system, not only of the program.
    execRaw(QStringLiteral("PRAGMA synchronous = FULL"));
    checkpoints_ = std::make_unique<Checkpoints>(sqliteHandle(handle()), config_.file);
}

void Db::configurePostgres()
{
    execRaw(QStringLiteral("SET client_min_messages TO WARNING"));
    // The book's statements are short: the server compiled a year's item
    // summary (its estimate above the compiler's threshold) in a second, for
    // a statement that then ran in a tenth of that.
    execRaw(QStringLiteral("SET jit = off"));
    if (config_.schema.isEmpty())
        return;
    static const QRegularExpression identifier(QStringLiteral("^[A-Za-z_][A-Za-z0-9_]*$"));
    if (!identifier.match(config_.schema).hasMatch())
        throw DbError(DbError::Kind::Other, QStringLiteral("The schema name \"%1\" is not a plain name.").arg(config_.schema));
    execRaw(QStringLiteral("SET search_path TO ") + config_.schema.toLower());
}

void Db::execRaw(const QString& sql)
{
    // A transaction a lost connection broke was rolled back by the server:
    // it ends here, and never commits on the connection opened again.
    if (transactionLost_ && (sql == QLatin1String("ROLLBACK") || sql == QLatin1String("COMMIT"))) {
        transactionLost_ = false;
        if (sql == QLatin1String("ROLLBACK"))
            return;
        throw DbError(DbError::Kind::Lost, QStringLiteral("the connection to the server broke before the change was saved"));
    }
    logged(sql, {}, [&] {
        attempt(sql, [this, &sql] {
            QSqlQuery q(handle());
            if (!q.exec(sql))
                fail(q.lastError(), sql, handle(), engine());
        });
    });
}

QSqlDatabase Db::handle() const
{
    return QSqlDatabase::database(connection_, false);
}

RowSet Db::rows(const QString& sql, const QVariantList& params) const
{
    return rowsOf(sql, params, Prepared::Kept);
}

RowSet Db::rowsPlannedForTheirValues(const QString& sql, const QVariantList& params) const
{
    return rowsOf(sql, params, Prepared::Anew);
}

RowSet Db::rowsOf(const QString& sql, const QVariantList& params, Prepared prepared) const
{
    RowSet result;
    run(sql, params, [&result](QSqlQuery& q) {
        const QSqlRecord rec = q.record();
        QStringList columns;
        for (int i = 0; i < rec.count(); ++i)
            columns << rec.fieldName(i);
        result = RowSet(columns);
        while (q.next()) {
            QVariantList values;
            values.reserve(rec.count());
            for (int i = 0; i < rec.count(); ++i)
                values << q.value(i);
            result.addRow(std::move(values));
        }
    }, prepared);
    result.acceptChanges();
    result.moveFirst();
    return result;
}

QVariant Db::scalar(const QString& sql, const QVariantList& params) const
{
    QVariant value;
    run(sql, params, [&value](QSqlQuery& q) {
        if (q.next())
            value = q.value(0);
    });
    return value;
}

int Db::exec(const QString& sql, const QVariantList& params)
{
    int changed = 0;
    run(sql, params, [&changed](QSqlQuery& q) { changed = q.numRowsAffected(); });
    return changed;
}

qint64 Db::insert(const QString& table, const QStringList& columns, const QVariantList& values,
                  const QString& keyColumn)
{
    if (columns.size() != values.size())
        throw std::invalid_argument("columns and values differ in number");
    std::optional<qint64> key;
    run(insertSql(table, columns, keyColumn), values, [&key](QSqlQuery& q) {
        if (q.next())
            key = q.value(0).toLongLong();
    });
    if (keyColumn.isEmpty())
        return 0;
    if (!key)
        throw DbError(DbError::Kind::Other, QStringLiteral("No key was returned for a new row of ") + table);
    return *key;
}

int Db::update(const QString& table, const QStringList& columns, const QVariantList& values,
               const QString& where, const QVariantList& whereParams)
{
    if (columns.size() != values.size())
        throw std::invalid_argument("columns and values differ in number");
    QStringList sets;
    for (const QString& c : columns)
        sets << sql::column(c) + QStringLiteral(" = ?");
    const QString sql = QStringLiteral("UPDATE %1 SET %2 WHERE %3").arg(table, sets.join(QStringLiteral(", ")), where);
    return exec(sql, values + whereParams);
}

int Db::remove(const QString& table, const QString& where, const QVariantList& params)
{
    return exec(QStringLiteral("DELETE FROM %1 WHERE %2").arg(table, where), params);
}

void Db::insertRows(const QString& table, const QStringList& columns, const QList<QVariantList>& rows)
{
    insertBatches(table, columns, rows, nullptr);
}

RowSet Db::insertRowsReturning(const QString& table, const QStringList& columns, const QList<QVariantList>& rows)
{
    RowSet returned;
    insertBatches(table, columns, rows, &returned);
    return returned;
}

void Db::insertBatches(const QString& table, const QStringList& columns, const QList<QVariantList>& rows,
                       RowSet* returned)
{
    // Up to Batch rows in one statement: one round trip to a server for a
    // document's lines.
    constexpr qsizetype Batch = 50;
    const QString one = QStringLiteral("(%1)").arg(sql::placeholders(columns.size()));
    for (qsizetype from = 0; from < rows.size(); from += Batch) {
        const qsizetype count = std::min(Batch, rows.size() - from);
        QVariantList values;
        values.reserve(count * columns.size());
        for (qsizetype r = from; r < from + count; ++r) {
            if (rows[r].size() != columns.size())
                throw std::invalid_argument("columns and values differ in number");
            values += rows[r];
        }
        QStringList tuples;
        for (qsizetype r = 0; r < count; ++r)
            tuples << one;
        const QString insert = QStringLiteral("INSERT INTO %1 (%2) VALUES %3")
                                   .arg(table, sql::columnList(columns), tuples.join(QStringLiteral(", ")));
        if (!returned) {
            exec(insert, values);
            continue;
        }
        const RowSet batch = this->rows(insert + QStringLiteral(" RETURNING *"), values);
        if (!returned->isOpen())
            *returned = RowSet(batch.columns());
        for (int r = 0; r < batch.count(); ++r)
            returned->addRow(batch.rowValues(r));
    }
    if (returned)
        returned->acceptChanges();
}

void Db::writeBack(const QString& table, const QString& keyColumn, RowSet& rows, const QStringList& columns)
{
    if (!rows.isOpen())
        return;
    const QStringList cols = columns.isEmpty() ? rows.columns() : columns;
    const int keyIndex = rows.columnIndex(keyColumn);
    if (keyIndex < 0)
        throw std::invalid_argument("row set lacks its key column");
    auto& data = rows.data_->rows;
    for (auto& row : data) {
        const QVariant key = row.values.value(keyIndex);
        if (row.state == RowSet::RowState::Deleted) {
            if (!key.isNull())
                remove(table, sql::column(keyColumn) + QStringLiteral(" = ?"), {key});
        } else if (row.state == RowSet::RowState::Added) {
            QStringList c;
            QVariantList v;
            for (const QString& name : cols) {
                const int i = rows.requireColumn(name);
                if (i == keyIndex && key.isNull())
                    continue;
                c << name;
                v << row.values.value(i);
            }
            const qint64 newKey = insert(table, c, v, key.isNull() ? keyColumn : QString());
            if (key.isNull())
                row.values[keyIndex] = newKey;
        } else if (row.state == RowSet::RowState::Changed) {
            QStringList c;
            QVariantList v;
            for (const QString& name : cols) {
                const int i = rows.requireColumn(name);
                if (i == keyIndex)
                    continue;
                c << name;
                v << row.values.value(i);
            }
            update(table, c, v, sql::column(keyColumn) + QStringLiteral(" = ?"), {key});
        }
    }
    rows.acceptChanges();
}

RowSet Db::emptyRows(const QString& table) const
{
    return rows(QStringLiteral("SELECT * FROM %1 WHERE 1 = 0").arg(table));
}

bool Db::tableExists(const QString& table) const
{
    const QString sql = engine() == Engine::Sqlite
        ? QStringLiteral("SELECT COUNT(*) FROM sqlite_master WHERE type = 'table' AND lower(name) = lower(?)")
        : QStringLiteral("SELECT COUNT(*) FROM pg_catalog.pg_class c JOIN pg_catalog.pg_namespace n"
                         " ON n.oid = c.relnamespace WHERE n.nspname = current_schema() AND c.relname = lower(?)"
                         " AND c.relkind IN ('r', 'p', 'v')");
    return scalar(sql, {table}).toInt() > 0;
}

int Db::keptStatements() const
{
    return statements_->count();
}

void Db::runScript(const QString& script)
{
    for (const QString& statement : splitStatements(script))
        execRaw(statement);
    statements_->clear();
}

Transaction Db::transaction()
{
    return Transaction(*this);
}

void Db::onRollback(const Lifetime& owner, std::function<void()> undo)
{
    if (depth_ == 0)
        return;
    undo_.push_back([alive = std::weak_ptr<const char>(owner.alive_), undo = std::move(undo)] {
        if (!alive.expired())
            undo();
    });
}

void Db::undoWrites()
{
    const std::vector<std::function<void()>> undo = std::exchange(undo_, {});
    for (auto step = undo.rbegin(); step != undo.rend(); ++step)
        (*step)();
}

Transaction::Transaction(Db& db) : db_(&db), uncaught_(std::uncaught_exceptions())
{
    if (db_->depth_ == 0) {
        db_->rollbackOnly_ = false;
        db_->undo_.clear();
        db_->execRaw(db_->engine() == Engine::Sqlite ? QStringLiteral("BEGIN IMMEDIATE")
                                                     : QStringLiteral("BEGIN"));
    }
    ++db_->depth_;
}

Transaction::Transaction(Transaction&& other) noexcept
    : db_(other.db_), uncaught_(other.uncaught_), done_(other.done_)
{
    other.done_ = true;
}

Transaction::~Transaction() noexcept(false)
{
    if (done_)
        return;
    if (std::uncaught_exceptions() > uncaught_) {
        try {
            finish(false);
        } catch (...) {
            // already unwinding: the first error is the one that matters
        }
        return;
    }
    finish(true);
}

void Transaction::commit()
{
    if (!done_)
        finish(true);
}

void Transaction::rollback()
{
    if (!done_)
        finish(false);
}

// The server's advisory locks belong to the whole database, and a book may
// be one schema of several there (the tests' books are). So every key is
// taken within its book's schema: two books never wait for each other, nor
// deadlock when their keys happen to be alike. The first half of a lock names
// the schema and the space, the second the key folded into 32 bits (two keys
// that fold or hash alike only wait for each other).
void Transaction::serialize(qint64 key)
{
    serialize(0, key);
}

void Transaction::serialize(int space, qint64 key)
{
    if (db_->engine() == Engine::Postgres)
        db_->scalar(QStringLiteral("SELECT pg_advisory_xact_lock(hashtext(current_schema() || ':' || CAST(? AS TEXT)), "
                                   "CAST(? AS INTEGER))"),
                    {space, qint32(quint32(quint64(key) ^ (quint64(key) >> 32)))});
}

void Transaction::serialize(int space, const QString& key)
{
    if (db_->engine() == Engine::Postgres)
        db_->scalar(QStringLiteral("SELECT pg_advisory_xact_lock(hashtext(current_schema() || ':' || CAST(? AS TEXT)), "
                                   "hashtext(lower(?)))"),
                    {space, key});
}

void Transaction::finish(bool commit)
{
    done_ = true;
    --db_->depth_;
    if (!commit)
        db_->rollbackOnly_ = true;
    if (db_->depth_ > 0)
        return;
    if (db_->rollbackOnly_) {
        db_->rollbackOnly_ = false;
        db_->undoWrites();
        db_->execRaw(QStringLiteral("ROLLBACK"));
        return;
    }
    try {
        db_->execRaw(QStringLiteral("COMMIT"));
        db_->undo_.clear();
    } catch (...) {
        QSqlQuery(db_->handle()).exec(QStringLiteral("ROLLBACK"));
        db_->undoWrites();
        throw;
    }
}

} // namespace kavri::db
