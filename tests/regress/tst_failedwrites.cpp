// A failed write never ends the program: a save or delete that the book
// refuses (here: another copy holds the write lock longer than this one
// waits) shows "Cannot Save" or "Cannot Delete" with the cause in plain
// words, writes nothing half, and the window keeps what was typed.
#include "accounts/accountchart.h"
#include "accounts/employeesmodel.h"
#include "accounts/jobsmodel.h"
#include "accounts/regions.h"
#include "accounts/sectorsmodel.h"
#include "app/allwindows.h"
#include "inventory/bulksettings.h"
#include "inventory/catalogue.h"
#include "inventory/masterlists.h"
#include "platform/ui/application.h"
#include "shell/businessmodels.h"
#include "shell/financialyearsmodel.h"
#include "shell/stockmovement.h"
#include "shell/userrightsmodel.h"
#include "shell/usersmodel.h"
#include "support/testsession.h"

#include <QAbstractButton>
#include <QElapsedTimer>
#include <QLineEdit>
#include <QListWidget>
#include <QPointer>
#include <QPushButton>
#include <QtTest>

using namespace kavri;
using test::HeldWriteLock;
using test::TestSession;

namespace {

// How long this copy waits for a lock in these tests.
constexpr int ShortWaitMs = 200;

QString busy()
{
    return db::plainWords(db::DbError(db::DbError::Kind::Busy, QString()));
}

int count(db::Db& d, const QString& sql)
{
    return d.scalar(sql).toInt();
}

// The rows a case needs, written before the other copy takes its lock.
void prepare(const QString& what, TestSession& t)
{
    db::Db& d = t.db();
    if (what == QLatin1String("region delete"))
        d.insert(QStringLiteral("regions1"), {QStringLiteral("Region1Name")}, {QStringLiteral("Gone")});
    if (what == QLatin1String("account delete"))
        test::addParty(d, 12001777, QStringLiteral("Gone"));
    if (what == QLatin1String("re-order levels"))
        test::addItem(d, QStringLiteral("A-1"), QStringLiteral("Bolt"), 10);
    if (what == QLatin1String("default user and year")) // a hashed password: the check writes nothing
        QVERIFY(!shell::UserLoginsModel(d).save(true, 2, QStringLiteral("Clerk")));
}

// One save or delete of an editor's model, as its window runs it.
Outcome attempt(const QString& what, TestSession& t)
{
    db::Db& d = t.db();
    QVariant saved;
    if (what == QLatin1String("region"))
        return accounts::RegionsModel(d).saveRegion(true, false, {}, QStringLiteral("Busy"), &saved);
    if (what == QLatin1String("region delete"))
        return accounts::RegionsModel(d).deleteRegion(
            d.scalar(QStringLiteral("SELECT Region1ID FROM regions1 WHERE Region1Name = 'Gone'")));
    if (what == QLatin1String("sector"))
        return accounts::SectorsModel(d).save(true, {}, QStringLiteral("Busy"), &saved);
    if (what == QLatin1String("employee")) {
        accounts::EmployeeRecord e;
        e.name = QStringLiteral("Busy");
        return accounts::EmployeesModel(d).save(true, {}, e, &saved);
    }
    if (what == QLatin1String("job")) {
        accounts::JobRecord job;
        job.jobNo = QStringLiteral("77");
        job.jobDate = QDate(2026, 8, 1);
        job.customerName = QStringLiteral("Busy");
        return accounts::JobsModel(d).save(true, {}, job, &saved);
    }
    if (what == QLatin1String("sub account type")) {
        accounts::AccountChart chart(d);
        return chart.saveSubType(true, true, chart.nextSubTypeCode(120), QStringLiteral("Busy"), 120);
    }
    if (what == QLatin1String("account delete"))
        return accounts::AccountChart(d).deleteAccount(12001777);
    if (what == QLatin1String("category")) {
        const auto refused = inventory::Catalogue(d).saveCategory(true, false, QStringLiteral("BSY"), {},
                                                                   QStringLiteral("Busy"));
        return refused ? Outcome(refused->failure) : std::nullopt;
    }
    if (what == QLatin1String("service category")) {
        const auto refused = inventory::Catalogue(d, inventory::CatalogueKind::services())
                                 .saveSubCategory(true, false, QStringLiteral("BSY01"), {}, QStringLiteral("Busy"), {});
        return refused ? Outcome(refused->failure) : std::nullopt;
    }
    if (what == QLatin1String("brand")) {
        inventory::NamedRow row{{}, QStringLiteral("Busy"), {}};
        return inventory::MasterLists(d).saveBrand(true, false, row);
    }
    if (what == QLatin1String("location")) {
        inventory::NamedRow row{{}, QStringLiteral("Busy"), {}};
        return inventory::MasterLists(d).saveLocation(true, false, row);
    }
    if (what == QLatin1String("re-order levels")) {
        inventory::BulkSettings settings(d, inventory::BulkKind::Reorder);
        db::RowSet rows = settings.rows(inventory::BulkSelection::all());
        rows.setValue(0, u"ReorderLevel", 777);
        return settings.save(rows);
    }
    if (what == QLatin1String("business details"))
        return shell::CompanyInfoModel(d, t.state).save(QStringList(9, QStringLiteral("Busy")));
    if (what == QLatin1String("currency"))
        return shell::CurrencyModel(d, t.state).save(1, QStringLiteral("Busy"), QStringLiteral("Busy"),
                                                     QStringLiteral("BSY"));
    if (what == QLatin1String("user rights")) {
        shell::UserRightsModel model(d);
        db::RowSet rights = model.rights();
        rights.setValue(0, u"Operator1", 1);
        return model.save(rights);
    }
    if (what == QLatin1String("user login"))
        return shell::UserLoginsModel(d).save(true, 2, QStringLiteral("Busy"));
    if (what == QLatin1String("password"))
        return shell::PasswordModel(d, t.state).change(1, QString(), QStringLiteral("Busy"), QStringLiteral("Busy"));
    if (what == QLatin1String("inventory movement"))
        return shell::StockMovementModel(d, t.state).save(2, 2);
    if (what == QLatin1String("financial year"))
        return shell::FinancialYearsModel(d, t.state).save(2, QDate(2027, 7, 1), QDate(2028, 6, 30), true);
    if (what == QLatin1String("default user and year"))
        return shell::SignIn(d).setDefaults(2, 1, QString());
    return Failure{QStringLiteral("test"), QStringLiteral("unknown case ") + what};
}

} // namespace

class FailedWritesTest : public QObject {
    Q_OBJECT

private slots:
    // Saving in an editor while another computer was saving ended the program, or saved half.
    void editorsRefuseWhileTheBookIsBusy_data()
    {
        QTest::addColumn<QString>("what");
        QTest::addColumn<QStringList>("locked"); // on PostgreSQL: the tables the other copy holds
        QTest::addColumn<QString>("title");
        QTest::addColumn<QString>("written");    // a count the refused attempt leaves as it was
        const QString save = QStringLiteral("Cannot Save");
        const QString del = QStringLiteral("Cannot Delete");
        QTest::newRow("region") << "region" << QStringList{"regions1"} << save
                                << "SELECT COUNT(*) FROM regions1 WHERE Region1Name = 'Busy'";
        QTest::newRow("region delete") << "region delete" << QStringList{"regions1"} << del
                                       << "SELECT COUNT(*) FROM regions1 WHERE Region1Name = 'Gone'";
        QTest::newRow("sector") << "sector" << QStringList{"bizsectors"} << save
                                << "SELECT COUNT(*) FROM bizsectors WHERE SectorName = 'Busy'";
        QTest::newRow("employee") << "employee" << QStringList{"Employees"} << save
                                  << "SELECT COUNT(*) FROM Employees WHERE EmpName = 'Busy'";
        QTest::newRow("job") << "job" << QStringList{"Jobs"} << save
                             << "SELECT COUNT(*) FROM Jobs WHERE CustomerName = 'Busy'";
        QTest::newRow("sub account type") << "sub account type" << QStringList{"AccLevel2"} << save
                                          << "SELECT COUNT(*) FROM AccLevel2 WHERE L2AccName = 'Busy'";
        QTest::newRow("account delete") << "account delete" << QStringList{"AccLevel3"} << del
                                        << "SELECT COUNT(*) FROM AccLevel3 WHERE AccCode = 12001777";
        QTest::newRow("category") << "category" << QStringList{"StockLevel1"} << save
                                  << "SELECT COUNT(*) FROM StockLevel1 WHERE CatName = 'Busy'";
        QTest::newRow("service category") << "service category" << QStringList{"StockLevel2"} << save
                                          << "SELECT COUNT(*) FROM StockLevel2 WHERE SubCatName = 'Busy'";
        QTest::newRow("brand") << "brand" << QStringList{"Brands"} << save
                               << "SELECT COUNT(*) FROM Brands WHERE BrandName = 'Busy'";
        QTest::newRow("location") << "location" << QStringList{"StockLocation"} << save
                                  << "SELECT COUNT(*) FROM StockLocation WHERE LocationName = 'Busy'";
        QTest::newRow("re-order levels") << "re-order levels" << QStringList{"StockLevel3"} << save
                                         << "SELECT COUNT(*) FROM StockLevel3 WHERE ReorderLevel = 777";
        QTest::newRow("business details") << "business details" << QStringList{"businessinfo"} << save
                                          << "SELECT COUNT(*) FROM businessinfo WHERE name = 'Busy'";
        // the business row is written first: the currency's own row, locked, must not leave it half saved
        QTest::newRow("currency, all or nothing") << "currency" << QStringList{"Currencies"} << save
                                                  << "SELECT COUNT(*) FROM businessinfo WHERE ccode = 'BSY'";
        QTest::newRow("user rights") << "user rights" << QStringList{"userrights"} << save
                                     << "SELECT COUNT(*) FROM userrights WHERE Operator1 <> 0";
        QTest::newRow("user login") << "user login" << QStringList{"Users"} << save
                                    << "SELECT COUNT(*) FROM Users WHERE UserName = 'Busy'";
        QTest::newRow("password") << "password" << QStringList{"Users"} << save
                                  << "SELECT COUNT(*) FROM Users WHERE Password IS NOT NULL AND Password <> ''";
        QTest::newRow("inventory movement") << "inventory movement" << QStringList{"businessinfo"} << save
                                            << "SELECT COUNT(*) FROM businessinfo WHERE StockMovement = 22";
        // the year is written first: its vouchers, locked, must not leave it half saved
        QTest::newRow("financial year, all or nothing") << "financial year" << QStringList{"Transactions"} << save
                                                        << "SELECT COUNT(*) FROM FinancialYear WHERE FYID = 2";
        QTest::newRow("default user and year") << "default user and year" << QStringList{"businessinfo"} << save
                                               << "SELECT COUNT(*) FROM businessinfo WHERE userid = 2";
    }

    void editorsRefuseWhileTheBookIsBusy()
    {
        QFETCH(QString, what);
        QFETCH(QStringList, locked);
        QFETCH(QString, title);
        QFETCH(QString, written);
        TestSession t;
        prepare(what, t);
        const int before = count(t.db(), written);
        t.db().setBusyTimeout(ShortWaitMs);
        Outcome refused;
        {
            HeldWriteLock lock(t.book, locked);
            refused = attempt(what, t);
        }
        QVERIFY2(refused, "the save went through a held lock");
        QCOMPARE(refused->title, title);
        QCOMPARE(refused->text, busy());
        QCOMPARE(count(t.db(), written), before);
        QVERIFY2(!attempt(what, t), "the book refused again after the lock was gone"); // the program goes on
    }

    // A region typed while another computer was saving was lost when the save failed.
    void regionsWindowKeepsTheTypedNameWhileTheBookIsBusy()
    {
        TestSession t;
        t.db().setBusyTimeout(ShortWaitMs);
        accounts::Regions w(t.session);
        w.AddBttn->click();
        QTest::keyClicks(w.CatCodeTxt, QStringLiteral("North"));
        {
            HeldWriteLock lock(t.book, {QStringLiteral("regions1")});
            QElapsedTimer clock;
            clock.start();
            w.SaveBttn->click();
            QVERIFY(clock.elapsed() < 5000);
        }
        QCOMPARE(t.messages.last().title, QStringLiteral("Cannot Save"));
        QCOMPARE(t.messages.last().text, busy());
        QCOMPARE(w.CatCodeTxt->text(), QStringLiteral("North"));
        QVERIFY(w.editor().adding(0));
        QCOMPARE(count(t.db(), QStringLiteral("SELECT COUNT(*) FROM regions1 WHERE Region1Name = 'North'")), 0);

        t.messages.clear();
        w.SaveBttn->click(); // the other copy is done: the same typed name saves
        QVERIFY(t.messages.isEmpty());
        QVERIFY(!w.editor().adding(0));
        QCOMPARE(w.L1List->currentItem()->text(), QStringLiteral("North"));

        {
            HeldWriteLock lock(t.book, {QStringLiteral("regions1")});
            t.messages.answer(Messages::Answer::Yes);
            w.DelBttn->click();
        }
        QCOMPARE(t.messages.last().title, QStringLiteral("Cannot Delete"));
        QCOMPARE(t.messages.last().text, busy());
        QCOMPARE(w.L1List->count(), 1);
        QCOMPARE(count(t.db(), QStringLiteral("SELECT COUNT(*) FROM regions1 WHERE Region1Name = 'North'")), 1);
    }

    // A save the book refused in a handler that does not catch it crossed
    // Qt's event code to the application's last resort: it is shown where
    // it arises, through the one guard, and the program goes on.
    void aRefusalInAHandlerIsShownWhereItArises()
    {
        TestSession t;
        t.db().setBusyTimeout(ShortWaitMs);
        QPushButton save(QStringLiteral("Save"));
        int clicks = 0;
        connectGuarded(&save, &QPushButton::clicked, &save, t.messages, [&] {
            ++clicks;
            t.db().insert(QStringLiteral("regions1"), {QStringLiteral("Region1Name")}, {QStringLiteral("North")});
        });
        save.show();
        QVERIFY(QTest::qWaitForWindowExposed(&save));
        {
            HeldWriteLock lock(t.book, {QStringLiteral("regions1")});
            QTest::mouseClick(&save, Qt::LeftButton);
        }
        QCOMPARE(clicks, 1);
        QCOMPARE(Application::refusalsReachingTheLoop(), 0);
        QCOMPARE(t.messages.shown().size(), 1);
        QCOMPARE(t.messages.last().title, QStringLiteral("Cannot Save"));
        QCOMPARE(t.messages.last().text, busy());
        QTest::mouseClick(&save, Qt::LeftButton); // the program went on: the next click saves
        QCOMPARE(clicks, 2);
        QCOMPARE(t.messages.shown().size(), 1);
        QCOMPARE(count(t.db(), QStringLiteral("SELECT COUNT(*) FROM regions1 WHERE Region1Name = 'North'")), 1);
    }

    // A document window's own handler that reads the book (its Find, which
    // lists the documents) while the book refuses (here: the documents'
    // table is away) shows the refusal where it arises; the window stays
    // open and nothing reaches the event loop.
    void aDocumentWindowsOwnHandlerShowsARefusalOfTheBook()
    {
        TestSession t;
        app::registerAllWindows(t.catalog);
        QStringList tried, escaped;
        for (const QString& name : t.catalog.names()) {
            if (t.catalog.find(name)->kind != shell::WindowKind::Child)
                continue;
            const QPointer<QWidget> window = t.session.open(name);
            QAbstractButton* find = window ? window->findChild<QAbstractButton*>(QStringLiteral("EditBttn")) : nullptr;
            if (find && find->isVisible() && find->isEnabled()) {
                tried << name;
                t.messages.clear();
                const int reached = Application::refusalsReachingTheLoop();
                t.db().exec(QStringLiteral("ALTER TABLE Transactions RENAME TO TransactionsAway"));
                QTest::mouseClick(find, Qt::LeftButton);
                t.db().exec(QStringLiteral("ALTER TABLE TransactionsAway RENAME TO Transactions"));
                if (Application::refusalsReachingTheLoop() != reached || t.messages.isEmpty() || !window)
                    escaped << name;
            }
            delete window;
        }
        QVERIFY(!tried.isEmpty());
        QCOMPARE(escaped, QStringList());
    }

    // A window opened while the book refuses to be read (here: the documents'
    // table is away) was refused as a change: "The database refused the change
    // ... Nothing was written." The refusal says the book could not be read,
    // under a title naming what was refused: the opening, a refresh, or the
    // report itself; none reaches the event loop.
    void aWindowThatCannotReadTheBookSaysSo()
    {
        TestSession t;
        app::registerAllWindows(t.catalog);
        QStringList faults;
        int refusedOpenings = 0;
        for (const QString& name : t.catalog.names()) {
            t.messages.clear();
            const int reached = Application::refusalsReachingTheLoop();
            t.db().exec(QStringLiteral("ALTER TABLE Transactions RENAME TO TransactionsAway"));
            const QPointer<QWidget> window = t.session.open(name);
            QTest::qWait(20);
            t.db().exec(QStringLiteral("ALTER TABLE TransactionsAway RENAME TO Transactions"));
            if (Application::refusalsReachingTheLoop() != reached)
                faults << name + QStringLiteral(": the refusal reached the event loop");
            for (const MessageRecorder::Shown& m : t.messages.shown()) {
                if (!m.text.startsWith(QLatin1String("The database refused to read the book ("))
                    || (m.title != QLatin1String("Cannot Open") && m.title != QLatin1String("Cannot Refresh")
                        && !(window && m.title == window->windowTitle()))) // a report names itself
                    faults << QStringLiteral("%1: \"%2\" %3").arg(name, m.title, m.text);
                refusedOpenings += m.title == QLatin1String("Cannot Open");
            }
            delete window;
        }
        QVERIFY2(faults.isEmpty(), qPrintable(faults.join(QLatin1Char('\n'))));
        QVERIFY(refusedOpenings > 20);
    }
};

KAVRI_TEST_MAIN(FailedWritesTest)
#include "tst_failedwrites.moc"
