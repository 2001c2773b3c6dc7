// Windows: every window of the catalogue opened and closed from the main
// window, round after round, as a counter open all day opens them, with the
// refreshes the windows ask for run as the program runs them: what each
// opening keeps, as the memory held more per 1,000 openings once the first
// rounds have made what Qt and the program make once.

#include "bench.h"

#include "app/allwindows.h"
#include "platform/ui/messages.h"
#include "platform/ui/windowhost.h"
#include "reports/dashboard/navigation.h"
#include "shell/costrefresh.h"
#include "shell/parent.h"

#include <QApplication>
#include <QElapsedTimer>

#include <malloc.h>

namespace kavri::bench {

namespace {

// Every question answered No and no text given, so that opening a window
// writes nothing.
struct Declining : Messages {
    void information(const QString&, const QString&) override {}
    bool confirm(const QString&, const QString&, Icon) override { return false; }
    Answer yesNoCancel(const QString&, const QString&) override { return Answer::Cancel; }
    std::optional<QString> askText(const QString&, const QString&, int) override { return std::nullopt; }
};

// What the heap holds in use, in MB, once what is free has gone back: its
// arenas' blocks and the blocks large enough to be mapped on their own (a
// window's image, a long row set), which the arenas do not count.
double heapMegabytes()
{
    malloc_trim(0);
    const struct mallinfo2 heap = mallinfo2();
    return double(heap.uordblks + heap.hblkhd) / (1024.0 * 1024.0);
}

// What a moment's wait does after a window closes: the objects it left to
// delete go, and the refreshes it asked for run (the shared lists, the
// costs, the welcome screen's figures).
void settle(shell::Parent& main)
{
    QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
    QCoreApplication::processEvents();
    for (OneShotRefresh* refresh : {main.AccTimer, main.InvTimer, main.CostTimer})
        refresh->flush();
    if (auto* welcome = qobject_cast<reports::Navigation*>(main.windows().child(QStringLiteral("Navigation"))))
        welcome->flushRefresh();
    QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
}

void windows(Book& book)
{
    const QString what = QStringLiteral("every window opened and closed: memory per 1,000 openings");
    if (!wanted(book, what))
        return;
    Declining messages;
    shell::WindowCatalog catalog;
    app::registerAllWindows(catalog);
    shell::Parent main(book.state, book.db, catalog, &messages);
    main.setCostRefresh([&book] { shell::refreshWeightedCosts(book.db, book.state.CurrentFYID, book.state.FYEndDate); });
    main.windows().setModalRunner([](QDialog&) { return int(QDialog::Rejected); });
    main.resize(1024, 768);
    main.show();
    const QStringList names = catalog.names();
    const auto round = [&] {
        for (const QString& name : names) {
            if (main.session().open(name)) // a child window; a dialog has closed already
                main.windows().closeChild(name);
            settle(main);
        }
    };
    // What is made once for the life of the program is made now.
    for (int i = 0; i < 3; ++i)
        round();
    const double heap = heapMegabytes();
    const double resident = residentMegabytes();
    constexpr int Rounds = 20;
    QList<double> seconds; // of one opening, each round
    for (int i = 0; i < Rounds; ++i) {
        QElapsedTimer clock;
        clock.start();
        round();
        seconds << clock.nsecsElapsed() / 1e9 / names.size();
    }
    const double thousands = Rounds * names.size() / 1000.0;
    const double held = (heapMegabytes() - heap) / thousands;
    report(book, what, seconds,
           QStringLiteral("%1 windows x %2 rounds: %3 MB more held, %4 MB more resident per 1,000 openings")
               .arg(names.size())
               .arg(Rounds)
               .arg(held, 0, 'f', 3)
               .arg((residentMegabytes() - resident) / thousands, 0, 'f', 3));
}

const Group group(15, QStringLiteral("windows"), windows);

} // namespace

} // namespace kavri::bench
