#include "app/allwindows.h"
#include "app/programicon.h"
#include "shell/appstate.h"
#include "shell/bookdatabase.h"
#include "shell/costrefresh.h"
#include "shell/loginform.h"
#include "shell/parent.h"

#include "platform/ui/application.h"

#include <QMessageBox>
#include <QProgressDialog>
#include <QSettings>

int main(int argc, char* argv[])
{
    kavri::QtMessages messages; // outlives the application object, which shows refusals through it
    kavri::Application app(argc, argv);
    app.setMessages(&messages); // a refused write never ends the program
    QApplication::setOrganizationName(QStringLiteral("Kavri"));
    QApplication::setApplicationName(QStringLiteral("kavri"));
    QApplication::setApplicationVersion(QStringLiteral(KAVRI_VERSION));
    kavri::app::useProgramIcon();

    QSettings settings;
    std::unique_ptr<kavri::db::Db> book;
    std::unique_ptr<QProgressDialog> waitingNote; // while another start brings the book up to date
    const auto waiting = [&waitingNote] {
        if (!waitingNote) {
            waitingNote = std::make_unique<QProgressDialog>(
                QStringLiteral("Another computer is bringing the book up to date\u2026"), QString(), 0, 0);
            waitingNote->setWindowTitle(QStringLiteral("Kavri Point of Sale"));
            waitingNote->setMinimumDuration(0);
            waitingNote->show();
        }
        QCoreApplication::processEvents();
    };
    try {
        book = kavri::shell::openSettingsBook(settings, waiting);
        waitingNote.reset();
    } catch (const kavri::shell::BookProblem& problem) {
        waitingNote.reset();
        QMessageBox::critical(nullptr, QStringLiteral("Kavri Point of Sale"), problem.text());
        return 1;
    }

    kavri::shell::AppState state;
    kavri::shell::WindowCatalog catalog;
    kavri::app::registerAllWindows(catalog);
    std::unique_ptr<kavri::shell::Parent> mainWindow;
    try {
        {
            kavri::shell::LoginForm login(*book, state, messages);
            if (login.exec() != QDialog::Accepted)
                return 0;
        }
        mainWindow = std::make_unique<kavri::shell::Parent>(state, *book, catalog);
    } catch (const kavri::db::DbError& e) { // the book could not be read as the windows opened
        QMessageBox::critical(nullptr, QStringLiteral("Kavri Point of Sale"),
                              kavri::shell::bookProblem(book->config(), e).text());
        return 1;
    }
    kavri::shell::Parent& parent = *mainWindow;
    parent.setCostRefresh([&] {
        try {
            kavri::shell::refreshWeightedCosts(*book, state.CurrentFYID, state.FYEndDate);
        } catch (const kavri::db::DbError& e) {
            parent.session().messages.information(QStringLiteral("Weighted Average Costs"),
                                                  QStringLiteral("The item costs could not be brought up to date. ")
                                                      + kavri::db::plainWords(e));
        }
    });
    parent.showMaximized();
    return app.exec();
}
