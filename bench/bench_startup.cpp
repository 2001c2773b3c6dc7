// Start-up: the book opened as the program opens it (kept up, its views
// made) and what the sign-in window reads; then signing in, which tests the
// password, tidies the catalogue and loads the shared lists.

#include "bench.h"

#include "shell/signin.h"

namespace kavri::bench {

namespace {

void startup(Book& book)
{
    time(book, QStringLiteral("start-up: the book opened to the sign-in window"), [&] {
        auto db = largebook::openExisting(book.place);
        shell::SignIn signIn(*db);
        const int users = signIn.users().count();
        const int years = signIn.years().count();
        return QStringLiteral("%1 users, %2 years, first user %3 and year %4")
            .arg(users)
            .arg(years)
            .arg(signIn.defaultUserId())
            .arg(signIn.defaultYearId());
    });
    time(book, QStringLiteral("sign-in: password tested, state filled, lists loaded"), [&] {
        shell::AppState state;
        const Outcome refused = shell::SignIn(book.db).signIn(1, book.state.CurrentFYID, QString(), state);
        state.KRVTconn = &book.db;
        state.reloadAccounts();
        state.reloadItems();
        return refused ? refused->text : QStringLiteral("signed in");
    });
}

const Group group(10, QStringLiteral("startup"), startup);

} // namespace

} // namespace kavri::bench
