#include "largebook.h"

#include "catalogue.h"
#include "copies.h"
#include "shell/appstate.h"
#include "shell/bookdatabase.h"
#include "shell/signin.h"

#include <QElapsedTimer>
#include <QFileInfo>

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

void addKeptExamples(QHash<QString, Made>& examples, const QList<Prototype>& prototypes)
{
    for (const Prototype& p : prototypes)
        if (p.kept() && !examples.contains(kinds()[p.kind].name))
            examples.insert(kinds()[p.kind].name, {kinds()[p.kind].name, p.sample, p.tranNo, p.sample.docNo, p.sample.date, 1, {}});
}

// The copies carry their own keys: PostgreSQL's key sequence moves past them.
void moveKeySequence(db::Db& db)
{
    if (db.engine() == db::Engine::Postgres)
        db.exec(QStringLiteral("SELECT setval(pg_get_serial_sequence('transactions', 'tranno'),"
                               " COALESCE((SELECT MAX(TranNo) FROM Transactions), 0) + 1, false)"));
}

shell::AppState signedIn(db::Db& db)
{
    shell::AppState state;
    shell::SignIn(db).fillState(1, 1, state);
    state.KRVTconn = &db;
    state.reloadAccounts();
    state.reloadItems();
    return state;
}

qint64 count(const db::Db& db, const QString& table)
{
    return db.scalar(QStringLiteral("SELECT COUNT(*) FROM ") + table).toLongLong();
}

} // namespace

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
    return QStringLiteral("usage: kavri-largebook FILE [--documents 1000000] [--years 5] [--items 5000]"
                          " [--parties 2000] [--lines 20] [--seed 1]");
}

Summary fill(db::Db& db, const Options& options)
{
    Random random(options.seed);
    Summary summary;
    {
        auto tx = db.transaction();
        Choices choices = addParties(db, options);
        choices.goods = addCatalogue(db, options);
        shell::AppState state = signedIn(db);
        addYears(db, state, options);
        const QList<Prototype> prototypes = savePrototypes(db, state, choices, options, random);
        summary.example = writeCopies(db, prototypes, options, random);
        addKeptExamples(summary.example, prototypes);
        deletePrototypes(db, prototypes);
        moveKeySequence(db);
    }
    db.exec(QStringLiteral("ANALYZE"));
    summary.documents = options.documents;
    return summary;
}

std::unique_ptr<db::Db> open(const QString& file, const Options& options)
{
    db::DbConfig config;
    config.file = file;
    auto db = shell::openBook(config);
    if (count(*db, QStringLiteral("Transactions")) <= 2) {
        QElapsedTimer clock;
        clock.start();
        db->exec(QStringLiteral("PRAGMA cache_size = -2000000"));
        fill(*db, options);
        print(QStringLiteral("built the book in %1 s").arg(clock.elapsed() / 1000.0, 0, 'f', 1));
    }
    print(describe(*db));
    return db;
}

std::unique_ptr<db::Db> openExisting(const QString& file)
{
    if (!QFileInfo::exists(file))
        throw std::runtime_error(qPrintable(QStringLiteral("no book at ") + file));
    db::DbConfig config;
    config.file = file;
    return shell::openBook(config, shell::NewBook::MustExist);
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
    std::fflush(stdout);
}

} // namespace kavri::largebook
