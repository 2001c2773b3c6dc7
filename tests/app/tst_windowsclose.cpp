// Every window of the catalogue, opened and closed, leaves no widget behind:
// a counter open all day, its windows opened again and again, holds what it
// held at the start.

#include "app/allwindows.h"
#include "support/testsession.h"

#include <QApplication>
#include <QMdiArea>
#include <QSet>
#include <QtTest>

using namespace kavri;

namespace {

QSet<QWidget*> livingWidgets()
{
    QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
    QCoreApplication::processEvents();
    QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
    const QWidgetList all = QApplication::allWidgets();
    return QSet<QWidget*>(all.begin(), all.end());
}

// The class names of widgets, sorted, to name what was left.
QStringList classNames(const QSet<QWidget*>& widgets)
{
    QStringList names;
    for (const QWidget* w : widgets)
        names << QString::fromLatin1(w->metaObject()->className()) + QLatin1Char(' ') + w->objectName();
    names.sort();
    return names;
}

struct Counter : test::TestSession {
    Counter()
    {
        test::addParty(db(), 12001002, QStringLiteral("Moon & Co"));
        test::addItem(db(), QStringLiteral("A1"), QStringLiteral("Anchor bolt"), 100);
        reloadLists();
        app::registerAllWindows(catalog);
        windows.setArea(&area);
        area.resize(1024, 768);
        area.show();
    }

    // Opens the window as the menus do and closes it as its user does.
    void openAndClose(const QString& name)
    {
        if (session.open(name)) // a child window; a dialog has closed already
            windows.closeChild(name);
    }

    QMdiArea area;
};

} // namespace

class WindowsCloseTest : public QObject {
    Q_OBJECT
private slots:
    void everyWindowLeavesNothingBehind_data()
    {
        QTest::addColumn<QString>("name");
        Counter c;
        for (const QString& name : c.catalog.names())
            QTest::newRow(qPrintable(name)) << name;
    }

    void everyWindowLeavesNothingBehind()
    {
        QFETCH(QString, name);
        Counter c;
        c.openAndClose(name); // what Qt makes once for the life of the program is made now
        const QSet<QWidget*> before = livingWidgets();
        for (int i = 0; i < 3; ++i)
            c.openAndClose(name);
        QVERIFY(!c.windows.child(name));
        const QSet<QWidget*> after = livingWidgets();
        QCOMPARE(classNames(after - before), QStringList());
        QCOMPARE(after.size(), before.size());
    }
};

KAVRI_TEST_MAIN(WindowsCloseTest)
#include "tst_windowsclose.moc"
