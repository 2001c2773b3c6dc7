#pragma once

#include "platform/db/dbconfig.h"
#include "platform/db/dberror.h"
#include "platform/db/lifetime.h"
#include "platform/db/rowset.h"

#include <QSqlDatabase>
#include <QSqlQuery>
#include <QString>
#include <QStringList>
#include <QVariant>

#include <functional>
#include <memory>
#include <vector>

namespace kavri::db {

class Transaction;
class BusyWait;
class Checkpoints;

// One connection to the book. Every value reaches SQL as a bound parameter;
// a statement the database refuses throws DbError. A Db belongs to the thread
// that opened it. A connection to a server that broke (the server restarted,
// the network went) is opened again, with the session's settings, before the
// next transaction or statement outside one.
class Db {
public:
    // What open() does when the SQLite file it names does not exist: refuse
    // (the default: a book is never made by accident) or create it, readable
    // by its owner only.
    enum class MissingFile { Refuse, Create };

    // Opens the database the configuration names. Throws DbError.
    static std::unique_ptr<Db> open(const DbConfig& config, const QString& connectionName = {},
                                    MissingFile missing = MissingFile::Refuse);
    ~Db();
    Db(const Db&) = delete;
    Db& operator=(const Db&) = delete;

    Engine engine() const { return config_.engine; }
    const DbConfig& config() const { return config_; }
    QSqlDatabase handle() const;

    // How long a statement waits for a lock that another connection holds
    // before it fails as busy (DbError::Kind::Busy).
    void setBusyTimeout(int milliseconds);

    // The rows of a statement, fetched whole.
    RowSet rows(const QString& sql, const QVariantList& params = {}) const;
    // The same, for a statement whose best plan hangs on its values (a party
    // of most of the lines, or of a few): prepared anew each time, so that a
    // server plans it for them. A statement kept prepared is planned for any
    // values after a few runs.
    RowSet rowsPlannedForTheirValues(const QString& sql, const QVariantList& params) const;
    // The first column of the first row, or a null value.
    QVariant scalar(const QString& sql, const QVariantList& params = {}) const;
    // Runs a statement that changes rows; returns how many it changed.
    int exec(const QString& sql, const QVariantList& params = {});

    // Adds one row from a list of columns and a list of values. With a key
    // column, returns the key the database gave the row.
    qint64 insert(const QString& table, const QStringList& columns, const QVariantList& values,
                  const QString& keyColumn = {});
    // Updates the rows the condition selects from a list of columns and values.
    int update(const QString& table, const QStringList& columns, const QVariantList& values,
               const QString& where, const QVariantList& whereParams = {});
    int remove(const QString& table, const QString& where, const QVariantList& params = {});
    // Adds many rows with one prepared statement.
    void insertRows(const QString& table, const QStringList& columns, const QList<QVariantList>& rows);
    // The same, giving back the rows added as the table holds them (every
    // column, the keys the database gave, each value as a read of the row
    // would give it), in no particular order: what a writer would read back.
    RowSet insertRowsReturning(const QString& table, const QStringList& columns, const QList<QVariantList>& rows);
    // Writes back the rows added, changed and removed in a row set, matched by
    // the key column; rows added without a key get the database's key. Only
    // the given columns are written (all the row set's columns when empty).
    void writeBack(const QString& table, const QString& keyColumn, RowSet& rows,
                   const QStringList& columns = {});

    // No rows, with the columns of a table: the start of a new document's lines.
    RowSet emptyRows(const QString& table) const;
    bool tableExists(const QString& table) const;
    // How many statements the connection keeps prepared for their next run
    // (at most a few hundred, the least recently run forgotten first; none
    // after a statement that changes the schema).
    int keptStatements() const;

    // Runs a script of statements separated by semicolons.
    void runScript(const QString& script);

    // All or nothing: see Transaction.
    Transaction transaction();
    // What a writer keeps in memory of the rows it writes (the keys a
    // document's lines got) goes back with them: `undo` runs if the
    // transaction open now ends without its changes, unless `owner`, the
    // holder of what `undo` points at, is gone by then (a model saved inside
    // a longer transaction and destroyed before it ends). Outside a
    // transaction a write stands at once and nothing is kept.
    void onRollback(const Lifetime& owner, std::function<void()> undo);

private:
    friend class Transaction;
    class Statements;
    Db(const DbConfig& config, QString connectionName);
    void connect();
    void configureSqlite();
    void configurePostgres();
    void reconnectIfLost() const;
    void attempt(const QString& sql, const std::function<void()>& statement) const;
    void execRaw(const QString& sql);
    void undoWrites();
    // Runs a statement and hands its result to `read`. A statement with
    // values is prepared once per connection and kept for its next run (on
    // PostgreSQL one round trip to the server instead of three); it is
    // finished after `read`, so that it holds no lock between runs.
    // Anew: prepared for this run alone rather than kept
    // (rowsPlannedForTheirValues).
    enum class Prepared { Kept, Anew };
    void run(const QString& sql, const QVariantList& params, const std::function<void(QSqlQuery&)>& read,
             Prepared prepared = Prepared::Kept) const;
    void runOnce(const QString& sql, const QVariantList& params, const std::function<void(QSqlQuery&)>& read,
                 Prepared prepared) const;
    RowSet rowsOf(const QString& sql, const QVariantList& params, Prepared prepared) const;
    void insertBatches(const QString& table, const QStringList& columns, const QList<QVariantList>& rows,
                       RowSet* returned);
    // Runs a statement, written to the statement log (statementlog.h) when
    // one is kept.
    void logged(const QString& sql, const QVariantList& params, const std::function<void()>& statement) const;
    QStringList planOf(const QString& sql, const QVariantList& params) const;
    QStringList sqlitePlanOf(const QString& sql, const QVariantList& params) const;
    QStringList serverPlanOf(const QString& sql, qsizetype values) const;

    DbConfig config_;
    QString connection_;
    std::unique_ptr<Statements> statements_;
    std::unique_ptr<BusyWait> busyWait_;       // SQLite: how a statement waits for another copy's lock
    std::unique_ptr<Checkpoints> checkpoints_; // SQLite: the log's checkpoints, off the saving thread
    int depth_ = 0;
    bool rollbackOnly_ = false;
    std::vector<std::function<void()>> undo_;
    int busyTimeoutMs_ = 0;
    mutable bool lost_ = false;            // the server's connection broke: opened again before the next statement
    mutable bool transactionLost_ = false; // ... in the middle of a transaction, which ends without its changes
};

// A database transaction that commits when its scope ends normally and rolls
// back when the scope is left by an exception or after rollback(). Guards may
// nest: only the outermost one talks to the database, and an inner rollback
// makes the whole transaction roll back. On SQLite the write lock is taken at
// the start, so two copies saving at once wait for each other instead of
// failing half way.
class Transaction {
public:
    explicit Transaction(Db& db);
    ~Transaction() noexcept(false);
    Transaction(const Transaction&) = delete;
    Transaction& operator=(const Transaction&) = delete;
    Transaction(Transaction&& other) noexcept;

    Db& db() const { return *db_; }
    void commit();
    void rollback();
    // Makes the writers of one key (a series of numbers, say) wait for each
    // other until this transaction ends. SQLite's transactions already hold
    // the one write lock; PostgreSQL takes a transaction-scoped lock.
    void serialize(qint64 key);
    // The same within a space of keys of their own (a party, a product, a
    // document), apart from the series above; a text key is compared without
    // regard to case. Writers that take several keys take them in one order.
    // The keys are the book's own: another book on the same server never
    // waits for them.
    void serialize(int space, qint64 key);
    void serialize(int space, const QString& key);

private:
    void finish(bool commit);
    Db* db_;
    int uncaught_;
    bool done_ = false;
};

} // namespace kavri::db
