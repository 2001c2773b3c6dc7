// The one benchmark command: runs every case of the chosen groups (all of
// them when none is named) on a large book that kavri-largebook wrote:
//
//   kavri-bench BOOK [--rolled-back] [--without-statistics] [--without-statistics-of NAME]... [--case TEXT]...
//               [--skip TEXT]... [--pages N] [group...]
//
// BOOK: a SQLite file, or a PostgreSQL database (see largebook::takeBook).
// --rolled-back runs every case in one transaction that is rolled back at
// the end, so the book is left as it was; --without-statistics (rolled back
// too) runs without the planner's statistics of a SQLite book, as a shop's
// book is; --without-statistics-of NAME (again for more; rolled back too)
// runs without those of one table's indexes or of one index, as a book whose
// statistics cover some indexes and not others. A SQLite book rolled back is brought up to this build's form
// (a kept sum made anew) inside that transaction too, and so left as it
// was; a PostgreSQL book is kept up first, as a start does (its vacuum runs
// outside a transaction).
// --pages N stops each print after its first N pages, as Cancel would, and
// writes no PDF: the first page and the waits of a year's print on a book
// too large to lay it out whole in the time at hand.
//
//   kavri-bench --compare FIRST SECOND
//
// reads the output of two runs (with the planner's statistics and without
// them, say) and names every case of both whose median in the second is more
// than twice that of the first (and a millisecond or more slower, above the
// noise of the quickest cases); its status is 1 when it names one.

#include "bench.h"
#include "shell/bookdatabase.h"


#include <QApplication>
#include <QElapsedTimer>
#include <QFile>
#include <QFileInfo>
#include <QHash>

#include <algorithm>
#include <optional>
#include <exception>
#include <stdexcept>

namespace kavri::bench {

namespace {

struct Registered {
    int order;
    QString name;
    Cases cases;
};

QList<Registered>& registry()
{
    static QList<Registered> all;
    return all;
}

double statusMegabytes(const QByteArray& key)
{
    QFile status(QStringLiteral("/proc/self/status"));
    if (!status.open(QIODevice::ReadOnly))
        return 0;
    for (const QByteArray& line : status.readAll().split('\n'))
        if (line.startsWith(key))
            return line.mid(key.size()).trimmed().split(' ').first().toDouble() / 1024.0;
    return 0;
}

QString bookSize(const db::DbConfig& place, const db::Db& db)
{
    const qint64 documents = db.scalar(QStringLiteral("SELECT COUNT(*) FROM Transactions")).toLongLong();
    const qint64 bytes = place.engine == db::Engine::Postgres
        ? db.scalar(QStringLiteral("SELECT pg_database_size(current_database())")).toLongLong()
        : QFileInfo(place.file).size() + QFileInfo(place.file + QStringLiteral("-wal")).size();
    return QStringLiteral("%1 documents, %2 GB").arg(documents).arg(bytes / 1e9, 0, 'f', 2);
}

// A shop's SQLite book has no planner statistics. The generator's book
// loses them for a run that is rolled back (--rolled-back): they are
// deleted and the planner reads them again (none).
void withoutStatistics(db::Db& db)
{
    if (db.engine() != db::Engine::Sqlite) {
        largebook::print(QStringLiteral("a PostgreSQL book keeps its statistics (autovacuum): kept"));
        return;
    }
    for (const char* table : {"sqlite_stat1", "sqlite_stat4"})
        if (db.scalar(QStringLiteral("SELECT COUNT(*) FROM sqlite_master WHERE name = ?"), {QLatin1String(table)}).toInt() > 0)
            db.exec(QStringLiteral("DELETE FROM %1").arg(QLatin1String(table)));
    db.exec(QStringLiteral("ANALYZE sqlite_master"));
    largebook::print(QStringLiteral("planner statistics removed for this run"));
}

// A SQLite book whose statistics cover some indexes and not others (a
// start killed between making an index and reading it, under an earlier
// version; rows deleted by hand): the rows of the tables and indexes named
// are deleted for a run that is rolled back, and the planner reads the rest
// again. No case may be more than twice as slow as on the whole book.
void withoutStatisticsOf(db::Db& db, const QStringList& names)
{
    if (db.engine() != db::Engine::Sqlite) {
        largebook::print(QStringLiteral("a PostgreSQL book keeps its statistics (autovacuum): kept"));
        return;
    }
    for (const char* table : {"sqlite_stat1", "sqlite_stat4"})
        if (db.scalar(QStringLiteral("SELECT COUNT(*) FROM sqlite_master WHERE name = ?"), {QLatin1String(table)}).toInt() > 0)
            for (const QString& name : names)
                db.exec(QStringLiteral("DELETE FROM %1 WHERE lower(tbl) = lower(?) OR lower(idx) = lower(?)")
                            .arg(QLatin1String(table)),
                        {name, name});
    db.exec(QStringLiteral("ANALYZE sqlite_master"));
    largebook::print(QStringLiteral("planner statistics removed for this run from: ") + names.join(QStringLiteral(", ")));
}

// The medians of a run's output by group and case, in the order of the run.
QList<QPair<QString, double>> medians(const QString& path)
{
    QFile file(path);
    if (!file.open(QIODevice::ReadOnly | QIODevice::Text))
        throw std::runtime_error(qPrintable(QStringLiteral("cannot read %1: %2").arg(path, file.errorString())));
    QList<QPair<QString, double>> out;
    while (!file.atEnd()) {
        const QStringList parts = QString::fromUtf8(file.readLine()).split(QStringLiteral(" | "));
        if (parts.size() < 4 || !parts[2].startsWith(QLatin1String("median ")))
            continue;
        const QString median = parts[2].mid(7).remove(QStringLiteral(" ms")).trimmed();
        out.append({parts[0].trimmed() + QStringLiteral(" | ") + parts[1].trimmed(), median.toDouble()});
    }
    return out;
}

// Names the cases of both runs more than twice as slow in the second.
int compare(const QString& first, const QString& second)
{
    constexpr double Twice = 2.0, NoiseMs = 1.0;
    QHash<QString, double> before;
    for (const auto& [what, ms] : medians(first))
        before.insert(what, ms);
    int slower = 0, common = 0;
    for (const auto& [what, ms] : medians(second)) {
        const auto it = before.constFind(what);
        if (it == before.constEnd())
            continue;
        ++common;
        if (ms > Twice * *it && ms - *it >= NoiseMs) {
            ++slower;
            largebook::print(QStringLiteral("more than twice as slow: %1: %2 ms -> %3 ms (%4x)")
                                 .arg(what).arg(*it).arg(ms).arg(ms / *it, 0, 'f', 1));
        }
    }
    largebook::print(QStringLiteral("%1 of %2 cases of both runs more than twice as slow in the second")
                         .arg(slower).arg(common));
    return slower > 0 ? 1 : 0;
}

} // namespace

Group::Group(int order, const QString& name, Cases cases)
{
    registry().append({order, name, std::move(cases)});
}

const QList<QPair<QString, Cases>>& groups()
{
    static QList<QPair<QString, Cases>> sorted;
    if (sorted.isEmpty()) {
        QList<Registered> all = registry();
        std::sort(all.begin(), all.end(), [](const Registered& a, const Registered& b) { return a.order < b.order; });
        for (const Registered& r : all)
            sorted.append({r.name, r.cases});
    }
    return sorted;
}

void report(const Book& book, const QString& what, QList<double> seconds, const QString& result)
{
    std::sort(seconds.begin(), seconds.end());
    largebook::print(QStringLiteral("%1 | %2 | median %3 ms | slowest %4 ms | %5 | %6")
                         .arg(book.group, -11)
                         .arg(what, -72)
                         .arg(seconds[seconds.size() / 2] * 1000, 9, 'f', 2)
                         .arg(seconds.last() * 1000, 9, 'f', 2)
                         .arg(book.size, result));
}

bool wanted(const Book& book, const QString& what)
{
    const auto named = [&](const QStringList& texts) {
        return std::any_of(texts.begin(), texts.end(), [&](const QString& text) { return what.contains(text); });
    };
    return (book.only.isEmpty() || named(book.only)) && !named(book.skip);
}

void time(const Book& book, const QString& what, const std::function<QString()>& run, int times)
{
    if (!wanted(book, what))
        return;
    QList<double> seconds;
    QString result;
    for (int i = 0; i < times; ++i) {
        QElapsedTimer clock;
        clock.start();
        result = run();
        seconds << clock.nsecsElapsed() / 1e9;
    }
    report(book, what, seconds, result);
}

qint64 busiestCustomer(const Book& book)
{
    return book.db
        .scalar(QStringLiteral("SELECT AccCode FROM AccountMonths WHERE FYID = ? AND AccCode > 12001001"
                               " AND AccCode < 12002000 GROUP BY AccCode ORDER BY SUM(Lines) DESC, AccCode LIMIT 1"),
                {book.state.CurrentFYID})
        .toLongLong();
}

double residentMegabytes()
{
    return statusMegabytes("VmRSS:");
}

double peakMegabytes()
{
    return statusMegabytes("VmHWM:");
}

} // namespace kavri::bench

using namespace kavri;

int main(int argc, char* argv[])
{
    // Prints are laid out with the fonts they print in, and windows opened,
    // without a screen.
    if (qEnvironmentVariableIsEmpty("QT_QPA_PLATFORM"))
        qputenv("QT_QPA_PLATFORM", "offscreen");
    QApplication app(argc, argv);
    QStringList arguments = app.arguments().mid(1);
    if (arguments.size() == 3 && arguments[0] == QLatin1String("--compare")) {
        try {
            return bench::compare(arguments[1], arguments[2]);
        } catch (const std::exception& e) {
            largebook::print(QString::fromLocal8Bit(e.what()));
            return 2;
        }
    }
    QStringList names;
    for (const auto& g : bench::groups())
        names << g.first;
    const auto place = largebook::takeBook(arguments);
    const auto texts = [&](const QString& option) {
        QStringList given;
        for (qsizetype i = arguments.indexOf(option); i >= 0 && i + 1 < arguments.size(); i = arguments.indexOf(option)) {
            given << arguments[i + 1];
            arguments.remove(i, 2);
        }
        return given;
    };
    const QStringList only = texts(QStringLiteral("--case"));
    const QStringList skip = texts(QStringLiteral("--skip"));
    int pages = 0;
    if (const qsizetype i = arguments.indexOf(QStringLiteral("--pages")); i >= 0 && i + 1 < arguments.size()) {
        pages = std::max(arguments[i + 1].toInt(), 0);
        arguments.remove(i, 2);
    }
    const QStringList partial = texts(QStringLiteral("--without-statistics-of"));
    const bool bare = arguments.removeAll(QStringLiteral("--without-statistics")) > 0;
    const bool rolledBack = arguments.removeAll(QStringLiteral("--rolled-back")) > 0 || bare || !partial.isEmpty();
    const bool known = std::all_of(arguments.begin(), arguments.end(), [&](const QString& a) { return names.contains(a); });
    if (!place || !known) {
        largebook::print(QStringLiteral("usage: kavri-bench BOOK [--rolled-back] [--without-statistics] [--without-statistics-of NAME]..."
                                        " [--case TEXT]... [--skip TEXT]... [--pages N] [group...]"
                                        " | --compare FIRST SECOND; groups: ")
                         + names.join(QLatin1Char(' ')) + QLatin1Char('\n') + largebook::bookUsage());
        return 2;
    }
    try {
        const bool upkeepRolledBack = rolledBack && place->engine == db::Engine::Sqlite;
        auto db = largebook::openExisting(*place, !upkeepRolledBack);
        // The run as one transaction, rolled back at its end: the book is
        // left as it was, whatever the cases write (a save is then not
        // committed on its own).
        std::optional<db::Transaction> run;
        if (rolledBack)
            run.emplace(*db);
        if (upkeepRolledBack) {
            QElapsedTimer upkeep;
            upkeep.start();
            shell::keepUp(*db);
            largebook::print(QStringLiteral("the book kept up for this run in %1 s").arg(upkeep.elapsed() / 1000.0, 0, 'f', 1));
        }
        if (bare)
            bench::withoutStatistics(*db);
        else if (!partial.isEmpty())
            bench::withoutStatisticsOf(*db, partial);
        largebook::print(largebook::describe(*db));
        shell::AppState state = largebook::signedIn(*db, largebook::currentYear(*db));
        const QString size = bench::bookSize(*place, *db)
            + (bare ? QStringLiteral(", no statistics")
                    : partial.isEmpty() ? QString() : QStringLiteral(", no statistics of ") + partial.join(u'/'));
        bench::Book book{*place, *db, state, size, {}, only, skip, pages, rolledBack};
        for (const auto& [name, cases] : bench::groups()) {
            if (!arguments.isEmpty() && !arguments.contains(name))
                continue;
            book.group = name;
            cases(book);
        }
        if (run)
            run->rollback();
        largebook::print(QStringLiteral("memory: %1 MB resident at the end, %2 MB at the most")
                             .arg(bench::residentMegabytes(), 0, 'f', 1)
                             .arg(bench::peakMegabytes(), 0, 'f', 1));
    } catch (const std::exception& e) {
        largebook::print(QString::fromLocal8Bit(e.what()));
        return 1;
    }
    return 0;
}
