// kavri-screens OUT.png WINDOW [WIDTHxHEIGHT] [--book FILE] [--display]
//
// Opens the main window on a new scratch book, signed in as the
// administrator, at the given screen size (default 1024x768), opens the
// named window of the catalogue inside it (a child window) or over it (a
// dialog) and writes a picture of the screen. Run it offscreen
// (QT_QPA_PLATFORM=offscreen) or under xvfb-run; the book is thrown away.
// Prints the window's size and whether it fits the screen.
//
// With --book the window opens on that book instead (a book of
// kavri-largebook, say), for the year that holds today, else its last; with
// --display a report window shows its rows for the whole year first, its
// first row selected, as a person sees it after Display and a click.

#include "app/allwindows.h"
#include "largebook.h"
#include "platform/db/db.h"
#include "reports/common/filterpanel.h"
#include "reports/common/reportwindow.h"
#include "shell/appstate.h"
#include "shell/bookdatabase.h"
#include "shell/parent.h"
#include "shell/session.h"
#include "shell/signin.h"

#include <QApplication>
#include <QCheckBox>
#include <QDialog>
#include <QMdiArea>
#include <QMdiSubWindow>
#include <QPainter>
#include <QTableView>
#include <QTemporaryDir>
#include <QTextStream>
#include <QTimer>

#include <cstdio>

using namespace kavri;

namespace {

// A report window's rows for the whole year, its grids' first rows selected.
void displayTheYear(QWidget* shown, const shell::AppState& state)
{
    auto* window = qobject_cast<reports::ReportWindow*>(shown);
    if (!window)
        return;
    if (reports::FilterPanel* panel = window->panel()) {
        panel->setPeriod({state.FYStartDate, state.FYEndDate});
        if (const reports::Filter* period = panel->filter(reports::FilterKind::Period); period && period->box >= 0) {
            panel->SelectionOpt[period->box]->setChecked(true);
            panel->SelectionOpt_Click(period->box);
        }
    }
    window->runCommand(reports::Command::Display);
    for (QTableView* grid : window->findChildren<QTableView*>())
        if (grid->model() && grid->model()->rowCount() > 0)
            grid->setCurrentIndex(grid->model()->index(0, 0));
}

} // namespace

int main(int argc, char* argv[])
{
    QApplication app(argc, argv);
    QStringList args = app.arguments();
    QString bookFile;
    if (const qsizetype at = args.indexOf(QStringLiteral("--book")); at >= 0 && at + 1 < args.size()) {
        bookFile = args[at + 1];
        args.remove(at, 2);
    }
    const bool display = args.removeAll(QStringLiteral("--display")) > 0;
    if (args.size() < 3) {
        std::fputs("usage: kavri-screens OUT.png WINDOW [WIDTHxHEIGHT] [--book FILE] [--display]\n", stderr);
        return 2;
    }
    const QString out = args[1], name = args[2];
    QSize screen(1024, 768);
    if (args.size() > 3) {
        const QStringList wh = args[3].split(QLatin1Char('x'));
        screen = QSize(wh.value(0).toInt(), wh.value(1).toInt());
    }

    QTemporaryDir dir;
    db::DbConfig config;
    config.file = bookFile.isEmpty() ? dir.filePath(QStringLiteral("screens.db")) : bookFile;
    auto book = bookFile.isEmpty() ? shell::openBook(config) : largebook::openExisting(config);
    shell::AppState state;
    shell::SignIn(*book).fillState(1, bookFile.isEmpty() ? 1 : largebook::currentYear(*book), state);
    state.KRVTconn = book.get();
    state.reloadAccounts();
    state.reloadItems();

    shell::WindowCatalog catalog;
    app::registerAllWindows(catalog);
    const shell::WindowCatalog::Entry* entry = catalog.find(name);
    if (!entry) {
        std::fprintf(stderr, "no window named %s\n", qPrintable(name));
        return 2;
    }

    shell::Parent parent(state, *book, catalog);
    state.SkipBackupPrompt = true; // closing asks nothing
    parent.setGeometry(QRect(QPoint(0, 0), screen));
    parent.show();
    QWidget* shown = nullptr;
    std::unique_ptr<QWidget> dialog;
    if (entry->kind == shell::WindowKind::Child) {
        shown = parent.session().open(name);
    } else {
        dialog.reset(entry->make(parent.session()));
        dialog->show();
        dialog->move((screen.width() - dialog->width()) / 2, (screen.height() - dialog->height()) / 2);
        shown = dialog.get();
    }
    if (display)
        displayTheYear(shown, state);
    QTimer::singleShot(300, [&] {
        QImage shot(screen, QImage::Format_RGB32);
        shot.fill(Qt::black);
        QPainter p(&shot);
        p.drawPixmap(parent.pos(), parent.grab());
        QWidget* frame = shown;
        if (shown && !dialog) {
            if (auto* sub = qobject_cast<QMdiSubWindow*>(shown->parentWidget()))
                frame = sub;
        }
        if (dialog)
            p.drawPixmap(dialog->pos(), dialog->grab());
        p.end();
        shot.save(out);
        const QSize size = frame ? frame->frameGeometry().size() : QSize();
        const QRect room = dialog ? QRect(QPoint(0, 0), screen) : parent.area()->viewport()->rect();
        QTextStream(stdout) << name << ": " << size.width() << "x" << size.height() << " in " << room.width() << "x"
                            << room.height() << (size.width() <= room.width() && size.height() <= room.height()
                                                     ? " fits\n" : " does not fit\n");
        app.quit();
    });
    return app.exec();
}
