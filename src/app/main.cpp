#include "shell/appstate.h"
#include "shell/bookdatabase.h"

#include <QApplication>
#include <QMainWindow>
#include <QMessageBox>
#include <QSettings>

int main(int argc, char* argv[])
{
    QApplication app(argc, argv);
    QApplication::setOrganizationName(QStringLiteral("Kavri"));
    QApplication::setApplicationName(QStringLiteral("kavri"));
    QApplication::setApplicationDisplayName(QStringLiteral("Kavri Point of Sale"));

    QSettings settings;
    const auto config = kavri::db::DbConfig::fromSettings(settings);
    std::unique_ptr<kavri::db::Db> book;
    try {
        book = kavri::shell::openBook(config);
    } catch (const kavri::db::DbError& e) {
        QMessageBox::critical(nullptr, QStringLiteral("Kavri Point of Sale"), e.message());
        return 1;
    }

    kavri::shell::AppState state;
    state.KRVTconn = book.get();

    QMainWindow window;
    window.setWindowTitle(QStringLiteral("Kavri Point of Sale"));
    window.resize(1024, 720);
    window.show();
    return app.exec();
}
