// The program's own icon reaches every window: each size the build drew is
// compiled in, and a window made afterwards (a main window, a dialog) shows it.

#include "app/programicon.h"

#include <QApplication>
#include <QDialog>
#include <QIcon>
#include <QMainWindow>
#include <QTest>

class TestProgramIcon : public QObject {
    Q_OBJECT
private slots:
    void everyWindowShowsEverySize();
};

void TestProgramIcon::everyWindowShowsEverySize()
{
    kavri::app::useProgramIcon();
    QCOMPARE(QGuiApplication::desktopFileName(), QStringLiteral("kavri"));

    QMainWindow main;
    QDialog dialog(&main);
    for (const QWidget* window : {static_cast<const QWidget*>(&main), static_cast<const QWidget*>(&dialog)}) {
        const QIcon icon = window->windowIcon();
        QVERIFY(!icon.isNull());
        const QList<QSize> sizes = icon.availableSizes();
        for (const QString& pixels : QStringLiteral(KAVRI_ICON_SIZES).split(QLatin1Char(' '))) {
            const int side = pixels.toInt();
            QVERIFY2(sizes.contains(QSize(side, side)), qPrintable(pixels + QStringLiteral(" pixels are missing")));
            QCOMPARE(icon.pixmap(side).size(), QSize(side, side));
        }
    }
}

QTEST_MAIN(TestProgramIcon)
#include "tst_programicon.moc"
