// kavri-screens OUT.png WINDOW [WIDTHxHEIGHT]
//
// Opens the main window on a new scratch book, signed in as the
// administrator, at the given screen size (default 1024x768), opens the
// named window of the catalogue inside it (a child window) or over it (a
// dialog) and writes a picture of the screen. Run it offscreen
// (QT_QPA_PLATFORM=offscreen) or under xvfb-run; the book is thrown away.
// Prints the window's size and whether it fits the screen.

#include "app/allwindows.h"
#include "platform/db/db.h"
#include "shell/appstate.h"
#include "shell/bookdatabase.h"
#include "shell/parent.h"
#include "shell/session.h"
#include "shell/signin.h"

#include <QApplication>
#include <QDialog>
#include <QMdiArea>
#include <QMdiSubWindow>
#include <QPainter>
#include <QTemporaryDir>
#include <QTextStream>
#include <QTimer>

#include <cstdio>

using namespace kavri;

int main(int argc, char* argv[])
{
    QApplication app(argc, argv);
    const QStringList args = app.arguments();
    if (args.size() < 3) {
        std::fputs("usage: kavri-screens OUT.png WINDOW [WIDTHxHEIGHT]\n", stderr);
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
    config.file = dir.filePath(QStringLiteral("screens.db"));
    auto book = shell::openBook(config);
    shell::AppState state;
    shell::SignIn(*book).fillState(1, 1, state);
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
