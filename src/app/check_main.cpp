// kavri-check: checks a book against the invariants every book keeps and
// prints each one it breaks with its count; with --rebuild-sums it first
// fills the sums the book keeps again from their rows, in one transaction.
// Exits 0 when the book keeps them all, 1 when one is broken, 2 when the book
// cannot be read. Needs no display.
#include "platform/db/db.h"
#include "shell/bookarguments.h"
#include "shell/bookcheck.h"
#include "shell/bookdatabase.h"
#include "shell/keptsums.h"

#include <QCoreApplication>
#include <QSettings>

#include <cstdio>

namespace {

constexpr int Broken = 1;
constexpr int Unreadable = 2;

void say(std::FILE* to, const QString& text)
{
    std::fprintf(to, "%s\n", qPrintable(text));
    std::fflush(to);
}

QString usage()
{
    return QStringLiteral("usage: kavri-check [BOOK] [--rebuild-sums]\n"
                          "Without BOOK the book of the program's own settings is checked. ")
           + kavri::shell::bookUsage();
}

// The book the arguments name, else the one the program's settings name.
std::optional<kavri::db::DbConfig> bookOf(QStringList& arguments)
{
    if (arguments.isEmpty() || arguments.first() == QLatin1String("--rebuild-sums")) {
        QSettings settings;
        return kavri::db::DbConfig::fromSettings(settings);
    }
    return kavri::shell::takeBook(arguments);
}

int check(kavri::db::Db& book)
{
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
    QCoreApplication::setOrganizationName(QStringLiteral("Kavri"));
    QCoreApplication::setApplicationName(QStringLiteral("kavri"));
    QStringList arguments = QCoreApplication::arguments().mid(1);
    const auto config = bookOf(arguments);
    const bool rebuild = arguments.removeAll(QStringLiteral("--rebuild-sums")) > 0;
    if (!config || !arguments.isEmpty()) {
        say(stderr, usage());
        return Unreadable;
    }
    try {
        auto book = kavri::shell::openBook(*config, kavri::shell::NewBook::MustExist);
        if (rebuild) {
            kavri::shell::rebuildKeptSums(*book);
            say(stdout, QStringLiteral("The kept sums were filled again from their rows."));
        }
        return check(*book);
    } catch (const kavri::shell::BookProblem& problem) {
        say(stderr, problem.text());
    } catch (const kavri::db::DbError& e) {
        say(stderr, kavri::shell::bookProblem(*config, e).text());
    }
    return Unreadable;
}
