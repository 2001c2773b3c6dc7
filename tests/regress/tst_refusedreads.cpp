// A find window, a picker, a list of pending invoices and a report's drill
// only read the book: a refusal while they read (here: a table of the book
// taken away, as a lost server refuses every statement) is titled for what
// was refused, the opening of a list or of the row chosen ("Cannot Open") or
// a list read afresh ("Cannot Refresh"), never "Cannot Save", and none
// reaches the event loop.
#include "accounts/chartofaccounts.h"
#include "accounts/modifycustomers.h"
#include "app/allwindows.h"
#include "documents/common/window/documentwindow.h"
#include "documents/common/window/findwindow.h"
#include "documents/common/window/moneyvouchers.h"
#include "documents/common/window/partywindow.h"
#include "documents/common/window/settlementgrid.h"
#include "documents/sale_invoice/saleinvoice.h"
#include "inventory/catalogueeditor.h"
#include "inventory/chartofinventory.h"
#include "platform/ui/application.h"
#include "reports/ledgerbook.h"
#include "reports/ledgers/accledgers.h"
#include "support/testsession.h"

#include <QHeaderView>
#include <QLineEdit>
#include <QMdiArea>
#include <QPushButton>
#include <QTableView>
#include <QtTest>

using namespace kavri;

namespace {

// The program's windows on a book with a customer's sale invoice, its
// ledger lines and an item; the main window's area holds the child windows.
struct Book : test::LedgerBookOf<test::TestSession> {
    Book()
    {
        windows.setArea(&area);
        app::registerAllWindows(catalog);
        test::addItem(db(), QStringLiteral("A-1"), QStringLiteral("Anchor bolt"), 100);
        reloadLists();
        documents::SaleInvoice invoice(db(), state);
        invoice.newDocument();
        invoice.date = QDate(2026, 8, 10);
        invoice.setPartyCode(QString::number(Customer));
        invoice.acceptEdit(0, documents::ItemDocument::ItemCodeCol, QStringLiteral("A-1"));
        invoice.acceptEdit(0, documents::ItemDocument::QuantityCol, QStringLiteral("3"));
        QVERIFY(!invoice.validate());
        QVERIFY(!invoice.post());
    }

    // The book refuses every read of a table from now on, until back().
    void away(const QString& table)
    {
        db().exec(QStringLiteral("ALTER TABLE %1 RENAME TO %1Away").arg(table));
        taken = table;
    }
    void back()
    {
        if (!taken.isEmpty())
            db().exec(QStringLiteral("ALTER TABLE %1Away RENAME TO %1").arg(taken));
        taken.clear();
    }

    QMdiArea area;
    QString taken;
};

void choose(QTableView* grid)
{
    grid->setCurrentIndex(grid->model()->index(0, 0));
    emit grid->doubleClicked(grid->currentIndex());
}

// A document window of the sale invoices, open, and its find window's rows
// as a user acts on them (`how`) while the book refuses its documents.
void inTheSalesFind(Book& b, const QString& how, bool& listStayed)
{
    auto* sales = qobject_cast<documents::PartyWindow*>(b.session.open(QStringLiteral("SaleInvoicesSimple")));
    QVERIFY(sales);
    if (how == u"opened")
        b.away(QStringLiteral("Transactions"));
    b.onModal = [&](QDialog& dialog) {
        auto* find = qobject_cast<documents::FindWindow*>(&dialog);
        if (!find || find->rowCount() != 1)
            return int(QDialog::Rejected);
        b.away(QStringLiteral("Transactions"));
        if (how == u"chosen") {
            choose(find->TranGrid);
        } else if (how == u"found") {
            find->ValueBox->setText(QStringLiteral("1"));
            find->FindBttn->click();
        } else if (how == u"refreshed") {
            find->RefBttn->click();
        } else if (how == u"sorted") {
            emit find->TranGrid->horizontalHeader()->sectionClicked(0);
        }
        listStayed = find->result() != QDialog::Accepted;
        return find->result();
    };
    sales->EditBttn->click();
}

// The item finder of the items' editor, as a user acts on it.
void inTheItemFinder(Book& b, const QString& how)
{
    inventory::ModifyInventory editor(b.session);
    if (how == u"opened")
        b.away(QStringLiteral("StockLevel3"));
    b.onModal = [&](QDialog& dialog) {
        auto* finder = qobject_cast<inventory::ChartofInventory*>(&dialog);
        if (!finder)
            return int(QDialog::Rejected);
        if (how == u"chosen") {
            b.away(QStringLiteral("StockLevel1"));
            choose(finder->InvGrid);
        } else if (how == u"refreshed") {
            b.away(QStringLiteral("StockLevel3"));
            finder->RefBttn->click();
        }
        return finder->result();
    };
    editor.FindBttn->click();
}

// The account picker of the customers' editor, as a user acts on it.
void inTheAccountPicker(Book& b, const QString& how)
{
    accounts::ModifyCustomers editor(b.session);
    if (how == u"opened")
        b.away(QStringLiteral("AccLevel3"));
    b.onModal = [&](QDialog& dialog) {
        auto* picker = qobject_cast<accounts::ChartofAccounts*>(&dialog);
        if (!picker)
            return int(QDialog::Rejected);
        if (how == u"chosen") {
            b.away(QStringLiteral("AccLevel2"));
            choose(picker->InvGrid);
        } else if (how == u"refreshed") {
            b.away(QStringLiteral("AccLevel3"));
            picker->RefBttn->click();
        }
        return picker->result();
    };
    editor.FindBttn->click();
}

// The customer's pending invoices asked for (F4) in a cash receipt.
void inThePendingInvoices(Book& b)
{
    auto* receipt = qobject_cast<documents::MoneyVouchers*>(b.session.open(QStringLiteral("CashReceipts")));
    QVERIFY(receipt);
    receipt->PartyCode->setText(QString::number(b.Customer));
    receipt->PartyAcc->setText(QStringLiteral("Ali Traders"));
    b.away(QStringLiteral("ReceivableBalances"));
    emit receipt->AgingGrid->pendingRequested();
}

// The invoice's line of the customer's ledger drilled into while the
// invoices' window is open.
void inTheLedger(Book& b)
{
    QVERIFY(b.session.open(QStringLiteral("SaleInvoicesSimple")));
    reports::AccLedgers ledger(b.session);
    ledger.ACodeTxt->setText(QString::number(b.Customer));
    ledger.ViewBttn->click();
    QVERIFY(ledger.gridModel().rowCount() > 0);
    b.away(QStringLiteral("Transactions"));
    ledger.LedgerGrid->setCurrentIndex(ledger.LedgerGrid->model()->index(ledger.gridModel().rowCount() - 1, 0));
    ledger.LedgerGrid_DblClick();
}

} // namespace

class RefusedReadsTest : public QObject {
    Q_OBJECT

private slots:
    // A row chosen in the sales' find window while the server was gone was
    // refused as "Cannot Save"; so were the find window's own reads, the
    // pickers', the pending invoices' and a report drill's into an open
    // window (that one reached the event loop).
    void aRefusedReadIsTitledForWhatWasRefused_data()
    {
        QTest::addColumn<QString>("where");
        QTest::addColumn<QString>("how");
        QTest::addColumn<QString>("title");
        QTest::newRow("find window opened") << "find" << "opened" << "Cannot Open";
        QTest::newRow("find window's row chosen") << "find" << "chosen" << "Cannot Open";
        QTest::newRow("find window's Find") << "find" << "found" << "Cannot Refresh";
        QTest::newRow("find window's Refresh") << "find" << "refreshed" << "Cannot Refresh";
        QTest::newRow("find window sorted") << "find" << "sorted" << "Cannot Refresh";
        QTest::newRow("item finder opened") << "items" << "opened" << "Cannot Open";
        QTest::newRow("item finder's row chosen") << "items" << "chosen" << "Cannot Open";
        QTest::newRow("item finder's Refresh") << "items" << "refreshed" << "Cannot Refresh";
        QTest::newRow("account picker opened") << "accounts" << "opened" << "Cannot Open";
        QTest::newRow("account picker's row chosen") << "accounts" << "chosen" << "Cannot Open";
        QTest::newRow("account picker's Refresh") << "accounts" << "refreshed" << "Cannot Refresh";
        QTest::newRow("pending invoices opened") << "pending" << "opened" << "Cannot Open";
        QTest::newRow("a ledger's line drilled into") << "ledger" << "chosen" << "Cannot Open";
    }

    void aRefusedReadIsTitledForWhatWasRefused()
    {
        QFETCH(QString, where);
        QFETCH(QString, how);
        QFETCH(QString, title);
        Book b;
        b.messages.clear();
        const int reached = Application::refusalsReachingTheLoop();
        bool listStayed = false;
        if (where == u"find")
            inTheSalesFind(b, how, listStayed);
        else if (where == u"items")
            inTheItemFinder(b, how);
        else if (where == u"accounts")
            inTheAccountPicker(b, how);
        else if (where == u"pending")
            inThePendingInvoices(b);
        else
            inTheLedger(b);
        const bool refused = !b.taken.isEmpty();
        b.back();
        QVERIFY(refused);
        QCOMPARE(Application::refusalsReachingTheLoop(), reached);
        QCOMPARE(b.messages.shown().size(), 1);
        QCOMPARE(b.messages.last().title, title);
        QVERIFY2(b.messages.last().text.startsWith(QLatin1String("The database refused to read the book (")),
                 qPrintable(b.messages.last().text));
        // The document the book would not read leaves the list up, to choose again.
        if (where == u"find" && how != u"opened")
            QVERIFY(listStayed);
    }
};

KAVRI_TEST_MAIN(RefusedReadsTest)
#include "tst_refusedreads.moc"
