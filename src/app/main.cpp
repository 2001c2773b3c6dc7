/*
 * Starts the point of sale program in stages: the command line is answered without a display, then
 * the application object, the book, the sign-in and the main window are made, and the event loop
 * runs. `book`, `state` and `catalog` are declared ahead of `mainWindow`, which is given them, so
 * they are destroyed after it. A refused command line or a missing display exits with 2, a
 * BookProblem on opening the book with 1, and a sign-in that is not completed with 0.
 */
#include "app/allwindows.h"
#include "app/commandline.h"
#include "app/programicon.h"
#include "shell/appstate.h"
#include "shell/bookdatabase.h"
#include "shell/costrefresh.h"
#include "shell/loginform.h"
#include "shell/parent.h"
#include "shell/startwindow.h"

#include "platform/db/dbconfig.h"
#include "platform/ui/application.h"
#include "platform/ui/infront.h"

#include <QMessageBox>
#include <QSettings>

namespace {

// The program takes no options of its own beyond --help and --version; the
// options of Qt's windowing (-platform offscreen, -style fusion, ...) are
// let through to the application object, which takes them.
std::optional<int> readArguments(const QStringList& arguments)
{
    // The two-argument arg() fills %1 and %2 in one pass, so a settings path that itself contains
    // %2 stays as it is.
    kavri::app::CommandLine line(
        QStringLiteral("kavri"),
        QStringLiteral("Kavri Point of Sale: the counter, the books and the stock of one business.\n"
                       "Opens the book that the [database] group of the settings names and shows the sign-in.\n"
                       "Settings: %1\n"
                       "  engine=sqlite with file= (on the first start with no settings: %2),\n"
                       "  or engine=postgres with host=, port=, name=, schema=, user=, password=, sslmode=,"
                       " sslrootcert=.")
            .arg(kavri::app::settingsFile(), kavri::db::DbConfig::defaultFile()));
    // Reads -platform as the one option `platform`; by default the parser would take it as the
    // letters p, l, a and so on.
    line.parser.setSingleDashWordOptionMode(QCommandLineParser::ParseAsLongOptions);
    for (const char* name : {"platform", "platformpluginpath", "platformtheme", "plugin", "display", "geometry",
                             "qwindowgeometry", "title", "qwindowtitle", "icon", "qwindowicon", "name", "session",
                             "style", "stylesheet"}) {
        // The value name makes the parser take the next word with the option: without it, `-style
        // fusion` would leave fusion as a positional argument, which is refused below.
        QCommandLineOption qtOption(QString::fromLatin1(name), QString(), QStringLiteral("value"));
        qtOption.setFlags(QCommandLineOption::HiddenFromHelp);
        line.parser.addOption(qtOption);
    }
    for (const char* name : {"reverse", "widgetcount", "nograb", "dograb", "sync", "testability"}) {
        QCommandLineOption qtOption(QString::fromLatin1(name));
        qtOption.setFlags(QCommandLineOption::HiddenFromHelp);
        line.parser.addOption(qtOption);
    }
    if (const auto stop = line.read(arguments))
        return stop;
    if (!line.parser.positionalArguments().isEmpty())
        return line.refuse(QStringLiteral("Unexpected argument '%1'.").arg(line.parser.positionalArguments().first()));
    return std::nullopt;
}

} // namespace

int main(int argc, char* argv[])
{
    {
        // Qt allows one application object at a time, so the braces end this one before
        // kavri::Application is made.
        QCoreApplication reading(argc, argv); // no display is needed to answer the command line
        // Comes before readArguments(), whose help text shows the settings path and whose
        // --version answer shows the version set here.
        kavri::app::nameTheProgram();
        if (const auto stop = readArguments(QCoreApplication::arguments()))
            return *stop;
    }
    kavri::QtMessages messages; // outlives the application object, which shows refusals through it
    kavri::app::NoDisplayRefusal noDisplay(
        QStringLiteral("kavri: There is no display to show the program's windows on. Start it on the desktop, or"
                       " with DISPLAY naming the display to use."));
    kavri::Application app(argc, argv);
    noDisplay.end();
    app.setMessages(&messages); // a refused write never ends the program
    kavri::app::nameTheProgram();
    kavri::app::useProgramIcon();

    QSettings settings;
    std::unique_ptr<kavri::db::Db> book;
    auto startWindow = std::make_unique<kavri::shell::StartWindow>(); // shown only while the start works on the book
    try {
        // The note function comes from startWindow, so the window is kept until this call has
        // ended, by returning or by a BookProblem.
        book = kavri::shell::openSettingsBook(settings, startWindow->noteFunction());
        startWindow.reset();
    } catch (const kavri::shell::BookProblem& problem) {
        startWindow.reset();
        QMessageBox::critical(nullptr, QStringLiteral("Kavri Point of Sale"), problem.text());
        return 1;
    }

    kavri::shell::AppState state;
    kavri::shell::WindowCatalog catalog;
    kavri::app::registerAllWindows(catalog);
    std::unique_ptr<kavri::shell::Parent> mainWindow;
    try {
        kavri::shell::LoginForm login(*book, state, messages);
        if (!login.run())
            return 0;
        kavri::KeysWaitWhileBusy opening(nullptr); // what is typed past the sign-in is the main window's
        mainWindow = std::make_unique<kavri::shell::Parent>(state, *book, catalog);
        kavri::shell::Parent& parent = *mainWindow;
        // Captures by reference, which holds because `book` and `state` outlive the main window. A
        // DbError is caught inside and told as a message, so a failed refresh leaves the program
        // running.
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
        // Both windows must exist here: `login` goes at the end of this block, while the main
        // window lives on in `mainWindow`, declared outside it.
        kavri::handOver(login, parent);
    } catch (const kavri::db::DbError& e) { // the book could not be read as the windows opened
        QMessageBox::critical(nullptr, QStringLiteral("Kavri Point of Sale"),
                              kavri::shell::bookProblem(book->config(), e).text());
        return 1;
    }
    return app.exec();
}
