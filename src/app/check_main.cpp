// kavri-check: checks a book against the invariants every book keeps (and
// first the file of a SQLite book with SQLite's own integrity check) and
// prints each one it breaks with its count; with --rebuild-sums it first
// fills the sums the book keeps again from their rows, in one transaction.
// Exits 0 when the book keeps them all, 1 when one is broken, 2 when the book
// cannot be read. Needs no display.
#include "app/bookoptions.h"
#include "app/commandline.h"
#include "platform/db/db.h"
#include "shell/bookcheck.h"
#include "shell/bookdatabase.h"
#include "shell/keptsums.h"

#include <QCoreApplication>

#include <cstdio>
#include <optional>

namespace {

constexpr int Broken = 1;
constexpr int Unreadable = 2;

void say(std::FILE* to, const QString& text)
{
    std::fprintf(to, "%s\n", qPrintable(text));
    std::fflush(to);
}

// What the command line asks for: the book to check, and whether its kept
// sums are filled again first.
struct Request {
    kavri::db::DbConfig book;
    bool rebuild = false;
};

std::optional<int> readArguments(const QStringList& arguments, Request& request)
{
    kavri::app::CommandLine line(
        QStringLiteral("kavri-check"),
        QStringLiteral("Checks a book against the invariants every book keeps (the file of an SQLite book first with"
                       " SQLite's own integrity check) and prints each one it breaks with its count.\n"
                       "Exits 0 when the book keeps them all, 1 when one is broken, 2 when the book cannot be read.\n"
                       "Without BOOK it checks the book that the [database] group of the settings names: %1")
            .arg(kavri::app::settingsFile()));
    const QCommandLineOption rebuild(QStringLiteral("rebuild-sums"),
                                     QStringLiteral("Fill the kept sums again from the lines first, in one transaction."));
    line.parser.addOption(rebuild);
    const kavri::app::BookOptions bookOptions(line);
    line.parser.addPositionalArgument(QStringLiteral("BOOK"), QStringLiteral("The SQLite file of the book."),
                                      QStringLiteral("[BOOK]"));
    if (const auto stop = line.read(arguments))
        return stop;
    const QStringList files = line.parser.positionalArguments();
    if (files.size() > 1)
        return line.refuse(QStringLiteral("Name one book: BOOK, --settings or --server."));
    request.rebuild = line.parser.isSet(rebuild);
    if (const auto stop = bookOptions.read(files.isEmpty() ? std::nullopt : std::optional(files.first()), request.book))
        return stop;
    return std::nullopt;
}

// SQLite's own check of the file first, as a restore checks a copy: the
// sums of a damaged file are not filled again nor its invariants read.
int check(kavri::db::Db& book, bool rebuild)
{
    if (const QString damage = kavri::shell::fileDamage(book); !damage.isEmpty()) {
        say(stdout, QStringLiteral("The file of the book is damaged, as SQLite's own check of it finds (%1). Restore "
                                   "your latest back-up in its place with kavri-backup --restore.")
                        .arg(damage));
        return Broken;
    }
    if (rebuild) {
        kavri::shell::rebuildKeptSums(book);
        say(stdout, QStringLiteral("The kept sums were filled again from their rows."));
    }
    const auto failed = kavri::shell::failedChecks(book);
    for (const auto& f : failed)
        say(stdout, QStringLiteral("%1: %2").arg(f.name).arg(f.violations));
    if (failed.isEmpty())
        say(stdout, QStringLiteral("The book keeps every check."));
    return failed.isEmpty() ? 0 : Broken;
}

} // namespace

int main(int argc, char* argv[])
{
    QCoreApplication app(argc, argv);
    kavri::app::nameTheProgram();
    Request request;
    try {
        if (const auto stop = readArguments(QCoreApplication::arguments(), request))
            return *stop;
        auto book = kavri::shell::openBook(request.book, kavri::shell::NewBook::MustExist);
        return check(*book, request.rebuild);
    } catch (const kavri::db::SettingProblem& problem) {
        say(stderr, problem.text());
    } catch (const kavri::shell::BookProblem& problem) {
        say(stderr, problem.text());
    } catch (const kavri::db::DbError& e) {
        say(stderr, kavri::shell::bookProblem(request.book, e).text());
    }
    return Unreadable;
}
