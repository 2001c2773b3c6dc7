/*
 * Opens the windows of three program areas and measures them against a 1024 by 768 screen, then
 * checks how their multi-line boxes handle Tab. Each test is data-driven: its _data slot turns a
 * list of window names into rows, and the test builds its own AreaSession for each row. Dialogs
 * come from AreaSession::make() and are shown on their own, while the child windows are opened
 * through a shell::Parent, so that they get a frame inside its work area. Sizes are read after the
 * window is exposed.
 */
#include "accounts/accountswindows.h"
#include "accounts/chartofaccounts.h"
#include "inventory/chartofinventory.h"
#include "inventory/inventorywindows.h"
#include "shell/loginform.h"
#include "shell/parent.h"
#include "shell/shellwindows.h"
#include "inventory/inventoryfixture.h"
#include "support/testsession.h"

#include <QDialog>
#include <QMdiArea>
#include <QMdiSubWindow>
#include <QMenuBar>
#include <QPlainTextEdit>
#include <QStatusBar>
#include <QTextEdit>
#include <QtTest>

#include <functional>
#include <memory>

using namespace kavri;

namespace {

// The smallest screen the program is made for.
constexpr QSize SmallestScreen(1024, 768);

// The windows of the administration, accounts and inventory areas, with the
// pickers their editors open, signed in as the administrator.
struct AreaSession : test::TestSession {
    AreaSession()
    {
        // The windows are registered first because make() looks names up in this catalogue.
        shell::registerWindows(catalog);
        accounts::registerWindows(catalog);
        inventory::registerWindows(catalog);
        // A category with a sub-category and a service category, so that
        // every frame of the catalogue's editors works.
        test::addCategory(db(), QStringLiteral("101"), QStringLiteral("Tools"));
        test::addSubCategory(db(), QStringLiteral("10101"), QStringLiteral("Hand Tools"), QStringLiteral("101"));
        test::addItem(db(), {QStringLiteral("A1"), QStringLiteral("Hammer"), QStringLiteral("101"), QStringLiteral("10101")});
        test::addSubCategory(db(), QStringLiteral("REP"), QStringLiteral("Repairs"), QStringLiteral("Service"));
        test::addItem(db(), {QStringLiteral("S1"), QStringLiteral("Fitting"), QStringLiteral("Service"), QStringLiteral("REP")});
        db().insert(QStringLiteral("StockLocation"), {QStringLiteral("LocationName")}, {QStringLiteral("Shop")});
        // Comes after the inserts; called earlier, it could not see the rows added above.
        reloadLists();
    }

    // A new window of that name, or null when it opens inside the main window.
    std::unique_ptr<QWidget> make(const QString& name)
    {
        if (name == u"ChartofAccounts")
            return std::make_unique<accounts::ChartofAccounts>(db(), messages, 1);
        if (name == u"ChartofInventory")
            return std::make_unique<inventory::ChartofInventory>(db(), messages);
        if (name == u"LoginForm")
            return std::make_unique<shell::LoginForm>(db(), state, messages);
        // A name that reaches this line must be registered, since the result of find() is used at
        // once. The unique_ptr takes ownership of the new window.
        return std::unique_ptr<QWidget>(catalog.find(name)->make(session));
    }
};

// Feeds two tests, the size check and the Tab check, so a name added here has to pass both.
const QStringList Dialogs = {
    // administration
    "LoginForm", "About", "Password", "CompanyInfo", "LogoSetting", "UserLogins", "UserRights", "FinancialYears",
    "CurrencySettings", "InventorySettings",
    // accounts
    "ModifyAccounts", "ModifyCustomers", "ModifySuppliers", "ModifyBanks", "ChartofAccounts", "Regions", "Sectors",
    "Employees", "Jobs",
    // inventory
    "ModifyInventory", "ModifyServices", "ChartofInventory", "InvLocations", "InvBrands", "InvPrices",
    "InvReorderSettings", "InvValuation", "SearchItem"};

const QStringList ChildWindows = {"InvBelowReorder"};

// The dialogs drawn with a fixed border, without minimise and maximise buttons.
const QStringList FixedBorders = {"About", "Password", "UserLogins", "UserRights", "FinancialYears",
                                  "InventorySettings", "ModifyAccounts", "ModifySuppliers", "ModifyBanks",
                                  "ChartofAccounts", "ModifyInventory"};

} // namespace

class ScreenFitTest : public QObject {
    Q_OBJECT

    // What the main window leaves of the smallest screen below its menu bar
    // and above its status bar.
    static QSize workArea()
    {
        AreaSession s;
        // The main window is not shown, so the bars are measured by their size hints. Hints of 22
        // and 20 pixels, for example, would leave 1024 x 726. It is declared after the session and
        // so is destroyed before the state and database it was given.
        shell::Parent main(s.state, s.db(), s.catalog, &s.messages);
        return {SmallestScreen.width(), SmallestScreen.height() - main.menuBar()->sizeHint().height()
                                            - main.statusBar()->sizeHint().height()};
    }

    static void addWindows(const QStringList& names)
    {
        QTest::addColumn<QString>("name");
        for (const QString& name : names)
            QTest::newRow(qPrintable(name)) << name;
    }

private slots:
    void everyDialogFitsTheSmallestScreen_data() { addWindows(Dialogs); }

    void everyDialogFitsTheSmallestScreen()
    {
        QFETCH(QString, name);
        const QSize room = workArea();
        AreaSession s;
        const std::unique_ptr<QWidget> w = s.make(name);
        QVERIFY(w);
        w->show();
        QVERIFY(QTest::qWaitForWindowExposed(w.get()));
        // The frame geometry counts the title bar and borders too, which are known once the window
        // is on screen.
        const QSize shown = w->frameGeometry().size();
        QVERIFY2(shown.width() <= room.width() && shown.height() <= room.height(),
                 qPrintable(QStringLiteral("%1 x %2 in %3 x %4").arg(shown.width()).arg(shown.height())
                                .arg(room.width()).arg(room.height())));
        // Takes the larger value in each direction: a hint of 900 x 500 with a set minimum of 640
        // x 600 gives 900 x 600. A layout that needs more than the work area fails here.
        const QSize least = w->minimumSizeHint().expandedTo(w->minimumSize());
        QVERIFY2(least.width() <= room.width() && least.height() <= room.height(),
                 qPrintable(QStringLiteral("at least %1 x %2").arg(least.width()).arg(least.height())));
    }

    void fixedBordersKeepTheirSize_data() { addWindows(FixedBorders); }

    void fixedBordersKeepTheirSize()
    {
        QFETCH(QString, name);
        AreaSession s;
        const std::unique_ptr<QWidget> w = s.make(name);
        w->show();
        QVERIFY(QTest::qWaitForWindowExposed(w.get()));
        // Equal minimum and maximum sizes are what stop the user from resizing the window.
        QCOMPARE(w->minimumSize(), w->maximumSize());
        QCOMPARE(w->size(), w->minimumSize());
        const Qt::WindowFlags flags = w->windowFlags();
        // This hint turns off the default title bar buttons, so the close button has to be asked
        // for by its own flag.
        QVERIFY(flags & Qt::CustomizeWindowHint);
        QVERIFY(flags & Qt::WindowCloseButtonHint);
        QVERIFY(!(flags & (Qt::WindowMinimizeButtonHint | Qt::WindowMaximizeButtonHint)));
    }

    void everyChildWindowFitsTheMainWindow_data() { addWindows(ChildWindows); }

    void everyChildWindowFitsTheMainWindow()
    {
        QFETCH(QString, name);
        AreaSession s;
        shell::Parent main(s.state, s.db(), s.catalog, &s.messages);
        main.resize(SmallestScreen);
        main.show();
        QVERIFY(QTest::qWaitForWindowExposed(&main));
        QWidget* w = main.session().open(name);
        QVERIFY(w);
        auto* frame = qobject_cast<QMdiSubWindow*>(w->parentWidget());
        QVERIFY(frame);
        // Retries while events are processed, as the frame may be placed after open() has
        // returned.
        QTRY_COMPARE(frame->pos(), QPoint(0, 0)); // at the top left corner of the work area
        // The viewport's rectangle and the frame's geometry share one coordinate system, so they
        // can be compared directly.
        const QRect area = main.area()->viewport()->rect();
        QVERIFY2(area.contains(frame->geometry()),
                 qPrintable(QStringLiteral("%1 x %2 in %3 x %4").arg(frame->width()).arg(frame->height())
                                .arg(area.width()).arg(area.height())));
    }

    void multiLineBoxesMoveOnWithTabAndSelectTheirText_data() { addWindows(Dialogs); }

    void multiLineBoxesMoveOnWithTabAndSelectTheirText()
    {
        QFETCH(QString, name);
        AreaSession s;
        const std::unique_ptr<QWidget> w = s.make(name);
        w->show();
        QApplication::setActiveWindow(w.get());
        QVERIFY(QTest::qWaitForWindowActive(w.get()));
        for (QPlainTextEdit* box : w->findChildren<QPlainTextEdit*>()) {
            // Boxes hidden within the dialog cannot take the focus and are passed over.
            if (!box->isVisibleTo(w.get()))
                continue;
            QVERIFY(box->isEnabled() && !box->isReadOnly());
            box->setPlainText(QStringLiteral("two\nlines"));
            box->setFocus(Qt::TabFocusReason);
            // "two", the line break and "lines" make 3 + 1 + 5 = 9 characters.
            QTRY_COMPARE(box->textCursor().selectedText().size(), qsizetype(9)); // the whole text
            QTest::keyClick(box, Qt::Key_Tab);
            QVERIFY(!box->hasFocus());
            // With the whole text selected, a Tab taken as typing would have replaced it.
            QCOMPARE(box->toPlainText(), QStringLiteral("two\nlines"));
        }
        // QTextEdit is not a QPlainTextEdit, so the loop above misses these boxes. Here the
        // property is enough.
        for (QTextEdit* box : w->findChildren<QTextEdit*>())
            QVERIFY(box->isReadOnly() || box->tabChangesFocus());
    }
};

KAVRI_TEST_MAIN(ScreenFitTest)
#include "tst_screenfit.moc"
