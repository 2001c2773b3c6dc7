/*
 * Builds the book the benchmarks run on, opens it and reports what it holds. open() fills a book
 * only when it is nearly empty and prints describe() either way; openExisting() never fills.
 * Within fill(), catalogue, years and prototypes are committed first, the copies are written from
 * them, and the copied prototypes are deleted last. One random generator runs through prototypes
 * and then copies, so an added or reordered draw changes the book a seed gives.
 */
#include "largebook.h"

#include "catalogue.h"
#include "copies.h"
#include "shell/appstate.h"
#include "shell/bookdatabase.h"
#include "shell/signin.h"

#include <QDate>
#include <QElapsedTimer>
#include <QFileInfo>
#include <QRegularExpression>
#include <QSettings>

#include <cstdio>
#include <stdexcept>

namespace kavri::largebook {

namespace {

// The prototypes that were copied go; the kept ones are documents of the book.
void deletePrototypes(db::Db& db, const QList<Prototype>& prototypes)
{
    for (const Prototype& p : prototypes)
        if (!p.kept())
            db.remove(QStringLiteral("Transactions"), QStringLiteral("TranNo = ?"), {p.tranNo});
}

// The first kept prototype of a kind wins, and an entry already there stays. Such a prototype
// stands as its own copy: number and date come from its sample, and the year is 1, where
// prototypes are saved.
void addKeptExamples(QHash<QString, Made>& examples, const QList<Prototype>& prototypes)
{
    for (const Prototype& p : prototypes)
        if (p.kept() && !examples.contains(kinds()[p.kind].name))
            examples.insert(kinds()[p.kind].name, {kinds()[p.kind].name, p.sample, p.tranNo, p.sample.docNo, p.sample.date, 1, {}});
}

// The copies carry their own keys: PostgreSQL's key sequence moves past them.
void moveKeySequence(db::Db& db)
{
    // With false as the last argument the next key is the value itself: a highest TranNo of 500
    // gives 501, and an empty table gives 1.
    if (db.engine() == db::Engine::Postgres)
        db.exec(QStringLiteral("SELECT setval(pg_get_serial_sequence('transactions', 'tranno'),"
                               " COALESCE((SELECT MAX(TranNo) FROM Transactions), 0) + 1, false)"));
}

qint64 count(const db::Db& db, const QString& table)
{
    return db.scalar(QStringLiteral("SELECT COUNT(*) FROM ") + table).toLongLong();
}

} // namespace

// The state keeps a pointer to db, so db must outlive it.
shell::AppState signedIn(db::Db& db, int fyid)
{
    shell::AppState state;
    shell::SignIn(db).fillState(1, fyid, state);
    state.KRVTconn = &db;
    state.reloadAccounts();
    state.reloadItems();
    return state;
}

int currentYear(const db::Db& db)
{
    const QString today = QDate::currentDate().toString(Qt::ISODate);
    // Both ends of a year count as inside it. ISO dates sort as text in date order.
    const QVariant year = db.scalar(QStringLiteral("SELECT FYID FROM FinancialYear WHERE FinancialYearStart <= ?"
                                                   " AND FinancialYearEnd >= ?"),
                                    {today, today});
    return year.isNull() ? db.scalar(QStringLiteral("SELECT MAX(FYID) FROM FinancialYear")).toInt() : year.toInt();
}

std::optional<Options> parseOptions(const QStringList& arguments)
{
    Options o;
    const QHash<QString, std::function<void(qint64)>> setters = {
        {QStringLiteral("--documents"), [&](qint64 v) { o.documents = v; }},
        {QStringLiteral("--years"), [&](qint64 v) { o.years = int(v); }},
        {QStringLiteral("--items"), [&](qint64 v) { o.items = int(v); }},
        {QStringLiteral("--parties"), [&](qint64 v) { o.parties = int(v); }},
        {QStringLiteral("--lines"), [&](qint64 v) { o.lines = int(v); }},
        {QStringLiteral("--seed"), [&](qint64 v) { o.seed = quint64(v); }},
    };
    // Names and values go in pairs, so the book's own argument must be taken out before. A name
    // without a value reads as an empty text, which is no number and is refused; so is 0, even as
    // a seed. A repeated option keeps its last value.
    for (int i = 0; i < arguments.size(); i += 2) {
        bool number = false;
        const qint64 value = arguments.value(i + 1).toLongLong(&number);
        if (!setters.contains(arguments[i]) || !number || value < 1)
            return std::nullopt;
        setters[arguments[i]](value);
    }
    return o;
}

QString usage()
{
    return QStringLiteral("usage: kavri-largebook BOOK [--documents 1000000] [--years 5] [--items 5000]"
                          " [--parties 2000] [--lines 20] [--seed 1]\n") + bookUsage();
}

Summary fill(db::Db& db, const Options& options, const std::function<void(const QString&)>& progress)
{
    Random random(options.seed);
    Summary summary;
    QList<Prototype> prototypes;
    {
        auto tx = db.transaction();
        Choices choices = addParties(db, options);
        choices.goods = addCatalogue(db, options);
        // Signed in only after parties and goods are added, so that the lists loaded here include
        // them.
        shell::AppState state = signedIn(db);
        addYears(db, state, options);
        prototypes = savePrototypes(db, state, choices, options, random);
        tx.commit();
    }
    const auto written = [&](qint64 done) {
        // Calling an empty std::function throws, and progress is empty by default.
        if (progress)
            progress(QStringLiteral("%1 of %2 documents written").arg(done).arg(options.documents));
    };
    summary.example = writeCopies(db, prototypes, options, random, written);
    {
        auto tx = db.transaction();
        addKeptExamples(summary.example, prototypes);
        deletePrototypes(db, prototypes);
        moveKeySequence(db);
        tx.commit();
    }
    // As a running server's autovacuum leaves a book: its rows visible to
    // index-only reads, and the planner's statistics.
    if (progress)
        progress(QStringLiteral("analysing the book for the query planner"));
    // PostgreSQL refuses VACUUM inside a transaction block, so this runs after the commit above.
    db.exec(db.engine() == db::Engine::Postgres ? QStringLiteral("VACUUM ANALYZE") : QStringLiteral("ANALYZE"));
    summary.documents = options.documents;
    return summary;
}

std::unique_ptr<db::Db> open(const db::DbConfig& book, const Options& options)
{
    auto db = shell::openBook(book);
    // With three or more rows the book is taken as filled, and the options are not used.
    if (count(*db, QStringLiteral("Transactions")) <= 2) {
        QElapsedTimer clock;
        clock.start();
        if (db->engine() == db::Engine::Sqlite)
            db->exec(QStringLiteral("PRAGMA cache_size = -2000000"));
        fill(*db, options, [&](const QString& what) {
            print(QStringLiteral("%1 s: %2").arg(clock.elapsed() / 1000.0, 7, 'f', 1).arg(what));
        });
        print(QStringLiteral("built the book in %1 s").arg(clock.elapsed() / 1000.0, 0, 'f', 1));
    }
    print(describe(*db));
    return db;
}

std::unique_ptr<db::Db> openExisting(const db::DbConfig& book, bool keptUp)
{
    // SQLite by default creates a file that is not there, so a mistyped path is refused first.
    if (book.engine == db::Engine::Sqlite && !QFileInfo::exists(book.file))
        throw std::runtime_error(qPrintable(QStringLiteral("no book at ") + book.file));
    return keptUp ? shell::openBook(book, shell::NewBook::MustExist) : db::Db::open(book);
}

QString describe(const db::Db& db)
{
    return QStringLiteral("%1 years, %2 items, %3 accounts, %4 documents, %5 item lines, %6 ledger lines, %7 ageing rows")
        .arg(count(db, QStringLiteral("FinancialYear")))
        .arg(count(db, QStringLiteral("StockLevel3")))
        .arg(count(db, QStringLiteral("AccLevel3")))
        .arg(count(db, QStringLiteral("Transactions")))
        .arg(count(db, QStringLiteral("StockFlow")))
        .arg(count(db, QStringLiteral("SubTransactions")))
        .arg(count(db, QStringLiteral("AgingDr")) + count(db, QStringLiteral("AgingCr")));
}

void print(const QString& text)
{
    std::fprintf(stdout, "%s\n", qPrintable(text));
    // Output to a pipe or file is buffered in blocks; without the flush, progress would show late.
    std::fflush(stdout);
}

} // namespace kavri::largebook
