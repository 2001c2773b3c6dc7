// Faults found by typing a week of a small shop, keyboard first, at the
// smallest screen: values lost or changed between the screen and the book,
// picks that did not hold, keys that did nothing, the cursor in the wrong
// place. Each test failed before its mend.

#include "accounts/employees.h"
#include "app/allwindows.h"
#include "documents/cash_voucher/cashvouchers.h"
#include "documents/common/model/documentrows.h"
#include "documents/common/model/doubleentrylines.h"
#include "documents/common/model/pettylines.h"
#include "documents/common/model/itemdocument.h"
#include "documents/common/window/itemgrid.h"
#include "documents/common/window/moneyvouchers.h"
#include "documents/common/window/pendingdocuments.h"
#include "documents/common/window/pettygrid.h"
#include "documents/common/window/settlementgrid.h"
#include "documents/common/window/tradewindow.h"
#include "documents/journal/generaljournal.h"
#include "documents/journal/openingaccounts.h"
#include "documents/journal/openingbalancesinv.h"
#include "documents/journal/openingdocumentsdialog.h"
#include "documents/production/billofmaterialwindow.h"
#include "documents/purchase/purchasewindow.h"
#include "documents/sale_invoice/saleinvoicessimple.h"
#include "inventory/catalogueeditor.h"
#include "platform/db/db.h"
#include "platform/ui/infront.h"
#include "platform/ui/picklist.h"
#include "reports/ledgers/accbalances.h"
#include "shell/session.h"
#include "support/testsession.h"
#include "support/typist.h"

#include <QApplication>
#include <QCheckBox>
#include <QClipboard>
#include <QDateEdit>
#include <QLabel>
#include <QLineEdit>
#include <QMdiArea>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QRadioButton>
#include <QTemporaryDir>
#include <QtTest>

using namespace kavri;
using namespace kavri::documents;

namespace {

// Item A-1 (cost 40), the customer Moon & Co, the supplier Delta Supplies
// with a bill of 3,200 (vendor invoice DS-9) and every window in the
// catalogue, opened in an area the size of the smallest screen.
struct Shop : test::TestSession {
    Shop()
    {
        test::addItem(db(), QStringLiteral("A-1"), QStringLiteral("Anchor bolt"), 100);
        db().exec(QStringLiteral("UPDATE StockLevel3 SET ValuationCost2 = 40, PurchasePrice = 40"));
        test::addParty(db(), 12001002, QStringLiteral("Moon & Co"));
        test::addParty(db(), 21001002, QStringLiteral("Delta Supplies"));
        addBill(4, QStringLiteral("DS-9"), 3200);
        reloadLists();
        app::registerAllWindows(catalog);
        area.resize(1024, 768);
        windows.setArea(&area);
        area.show();
        QApplication::setActiveWindow(&area);
    }

    template <typename W>
    W* open(const QString& name)
    {
        auto* w = qobject_cast<W*>(session.open(name));
        return w && QTest::qWaitForWindowActive(&area) ? w : nullptr;
    }

    int count(const QString& sql) { return db().scalar(sql).toInt(); }

    // An open bill of Delta Supplies, dated 2 August.
    void addBill(int docNo, const QString& vendorInvNo, double amount)
    {
        const qint64 bill = db().insert(QStringLiteral("Transactions"),
                                        {"DocNo", "DocNo2", "TranDate", "TranType", "PartyCode2", "D1", "FYID", "Cancel"},
                                        {docNo, docNo, QStringLiteral("2026-08-02"), 22, 21001002, vendorInvNo, 1, 0},
                                        QStringLiteral("TranNo"));
        AgeingRow r;
        r.payable = true;
        r.docNo = r.docNo2 = docNo;
        r.vendorInvNo = vendorInvNo;
        r.tranDate = r.tranDate2 = QDate(2026, 8, 2);
        r.partyCode = 21001002;
        r.tranType = 22;
        r.trAmount = amount;
        r.fyid = 1;
        replaceAgeingRows(db(), bill, {r});
    }

    // A cash voucher of the window named, dated 1 September, its cash
    // account and party typed in.
    CashVouchers* cashVoucher(const QString& window, const QString& party)
    {
        auto* w = open<CashVouchers>(window);
        if (!w)
            return nullptr;
        w->TrDate->setDate(QDate(2026, 9, 1));
        w->BankCode->setFocus();
        QTest::keyClicks(w->BankCode, QStringLiteral("10001001"));
        w->PartyCode->setFocus();
        QTest::keyClicks(w->PartyCode, party);
        return w;
    }

    // A cash payment to Delta Supplies with its open bill picked into the
    // grid by F4, as a person types it.
    CashVouchers* paymentWithTheBillPicked()
    {
        auto* w = cashVoucher(QStringLiteral("CashPayments"), QStringLiteral("21001002"));
        if (!w)
            return nullptr;
        onModal = [](QDialog& d) {
            if (auto* pending = qobject_cast<PendingDocuments*>(&d))
                pending->PendingDocumentPick();
            return d.result();
        };
        w->AgingGrid->setFocus();
        QTest::keyClick(w->AgingGrid, Qt::Key_F4);
        return w;
    }

    QMdiArea area;
};

void settle()
{
    for (int i = 0; i < 3; ++i)
        QTest::qWait(1);
}

// Types into a box as a person does, over what it held.
void typeBox(QLineEdit* box, const QString& typed)
{
    box->setFocus();
    box->selectAll();
    QTest::keyClick(box, Qt::Key_Backspace);
    QTest::keyClicks(box, typed);
}

// Types into the cell as a person does: the first key opens the cell, the
// rest go where the cursor then is.
void typeCell(QAbstractItemView* grid, const QModelIndex& cell, const QString& typed)
{
    grid->setFocus();
    grid->setCurrentIndex(cell);
    QTest::keyClicks(grid, typed.left(1));
    QTest::keyClicks(QApplication::focusWidget(), typed.mid(1));
}

// Notes whether an event reaches a cell editor while its grid's delegate
// still lives but the grid is no longer whole (its own destructor has run):
// the delegate, which reads the grid, would then read a half-gone object.
class HalfGoneGridWatch : public QObject {
public:
    explicit HalfGoneGridWatch(QAbstractItemView* grid)
        : grid_(grid), kind_(grid->metaObject()->className()), delegate_(grid->itemDelegate())
    {
    }
    bool reached = false;

protected:
    bool eventFilter(QObject*, QEvent*) override
    {
        if (delegate_ && !grid_->inherits(kind_.constData()))
            reached = true;
        return false;
    }

private:
    QObject* grid_; // read only as an object: it may be half gone
    QByteArray kind_;
    QPointer<QAbstractItemDelegate> delegate_;
};

} // namespace

class EditingFaultsTest : public QObject {
    Q_OBJECT

private slots:
    // "abc" typed as an opening stock quantity was saved as 0 without a word, and a save said nothing.
    void anOpeningQuantityThatIsNoNumberIsNeverSaved()
    {
        Shop s;
        auto* w = s.open<OpeningBalancesInv>(QStringLiteral("OpeningBalancesInv"));
        QVERIFY(w);
        auto& m = w->Grid->linesModel();
        QVERIFY(m.setData(m.index(0, ItemDocument::ItemCodeCol), QStringLiteral("A-1"), Qt::EditRole));
        typeCell(w->Grid, m.index(0, ItemDocument::QuantityCol), QStringLiteral("abc"));
        QTest::keyClick(QApplication::focusWidget(), Qt::Key_S, Qt::ControlModifier);
        settle();
        QCOMPARE(s.messages.last().title, QStringLiteral("Numeric Quantity"));
        QCOMPARE(s.messages.last().text, QStringLiteral("Quantity must be a numeric figure."));
        QCOMPARE(s.count(QStringLiteral("SELECT COUNT(*) FROM StockFlow")), 0);
        auto* editor = qobject_cast<QLineEdit*>(w->Grid->indexWidget(m.index(0, ItemDocument::QuantityCol)));
        QVERIFY(editor && editor->hasFocus());
        QCOMPARE(editor->text(), QStringLiteral("abc"));
        QVERIFY(w->SavedLbl->text().isEmpty());
        // Mended, the line is saved, and the window says so.
        s.messages.clear();
        editor->selectAll();
        QTest::keyClicks(editor, QStringLiteral("5"));
        QTest::keyClick(editor, Qt::Key_S, Qt::ControlModifier);
        QVERIFY2(s.messages.isEmpty(), qPrintable(s.messages.last().text));
        QCOMPARE(s.count(QStringLiteral("SELECT COUNT(*) FROM StockFlow WHERE StockIn = 5")), 1);
        QCOMPARE(w->SavedLbl->text(), QStringLiteral("The opening stock of Main Store was saved."));
        m.setData(m.index(1, ItemDocument::ItemCodeCol), QStringLiteral("A-1"), Qt::EditRole);
        QVERIFY(w->SavedLbl->text().isEmpty()); // typed work after the save is not saved yet
    }

    // "OB-1" typed as a customer's opening invoice number (or an amount
    // beyond 99,999,999) was refused without a word, the cell left in editing.
    void anOpeningInvoiceCellRefusedSaysWhy_data()
    {
        QTest::addColumn<int>("column");
        QTest::addColumn<QString>("typed");
        QTest::addColumn<QString>("title");
        QTest::addColumn<QString>("text");
        const QString notWhole = QStringLiteral("Invoice No. must be a whole number up to 99,999,999.");
        QTest::newRow("letters") << int(OpeningDocuments::NumberCol) << "OB-1" << "Numeric Invoice No." << notWhole;
        QTest::newRow("a fraction") << int(OpeningDocuments::NumberCol) << "12.5" << "Numeric Invoice No." << notWhole;
        QTest::newRow("below zero") << int(OpeningDocuments::NumberCol) << "-5" << "Numeric Invoice No." << notWhole;
        QTest::newRow("an amount beyond the largest")
            << int(OpeningDocuments::AmountCol) << "100000000" << "Invoice Amount Too Large"
            << "Invoice Amount is too large: it cannot be greater than 99,999,999.00. The figure typed is not taken.";
        // It said "cannot be greater than" of a figure below the lower limit.
        QTest::newRow("an amount below the smallest")
            << int(OpeningDocuments::AmountCol) << "-100000000" << "Invoice Amount Too Small"
            << "Invoice Amount is too small: it cannot be less than -99,999,999.00. The figure typed is not taken.";
    }

    void anOpeningInvoiceCellRefusedSaysWhy()
    {
        QFETCH(int, column);
        QFETCH(QString, typed);
        QFETCH(QString, title);
        QFETCH(QString, text);
        Shop s;
        OpeningAccounts accounts(s.db(), s.state);
        accounts.load();
        QVERIFY(accounts.lines.acceptEdit(0, DoubleEntryLines::AccCodeCol, QStringLiteral("12001002")));
        OpeningDocumentsDialog d(s.session, SettlementSide::Invoices, accounts, 0);
        d.show();
        QApplication::setActiveWindow(&d);
        QVERIFY(QTest::qWaitForWindowActive(&d));
        auto& m = d.InvoicesGrid->linesModel();
        if (column == OpeningDocuments::AmountCol) {
            QVERIFY(m.setData(m.index(0, OpeningDocuments::NumberCol), QStringLiteral("12"), Qt::EditRole));
            QVERIFY(m.setData(m.index(0, OpeningDocuments::DateCol), QStringLiteral("01-06-2026"), Qt::EditRole));
        }
        typeCell(d.InvoicesGrid, m.index(0, column), typed);
        QTest::keyClick(QApplication::focusWidget(), Qt::Key_Return);
        settle();
        QCOMPARE(s.messages.shown().size(), 1);
        QCOMPARE(s.messages.last().title, title);
        QCOMPARE(s.messages.last().text, text);
        auto* editor = qobject_cast<QLineEdit*>(d.InvoicesGrid->indexWidget(m.index(0, column)));
        QVERIFY(editor && editor->hasFocus());
        QCOMPARE(editor->text(), typed);
        QCOMPARE(d.Tot->text(), QStringLiteral("0.00"));
    }

    // A part payment of 2,000 typed into "Cash Paid for Amount" was lost after "Cannot Modify", and 3,200 was paid.
    void aPartPaymentTypedIntoTheCashColumnLandsInTheTotal()
    {
        Shop s;
        auto* w = s.paymentWithTheBillPicked();
        QVERIFY(w);
        auto& m = w->AgingGrid->linesModel();
        QCOMPARE(m.index(0, SettlementLines::TotalCol).data().toString(), QStringLiteral("3200.00"));
        s.messages.clear();
        typeCell(w->AgingGrid, m.index(0, SettlementLines::CashCol), QStringLiteral("2000"));
        QCOMPARE(s.messages.shown().size(), 1);
        QCOMPARE(s.messages.last().title, QStringLiteral("Cannot Modify"));
        auto* editor = qobject_cast<QLineEdit*>(QApplication::focusWidget());
        QVERIFY(editor);
        QCOMPARE(w->AgingGrid->currentIndex(), m.index(0, SettlementLines::TotalCol));
        QCOMPARE(editor->text(), QStringLiteral("2000"));
        QTest::keyClick(editor, Qt::Key_Return);
        QCOMPARE(m.index(0, SettlementLines::CashCol).data().toString(), QStringLiteral("2000.00"));
        QTest::keyClick(w->AgingGrid, Qt::Key_S, Qt::ControlModifier);
        QVERIFY2(s.messages.shown().size() == 1, qPrintable(s.messages.last().text));
        QCOMPARE(s.db().scalar(QStringLiteral("SELECT Payment FROM AgingCr WHERE TranType = 29")).toDouble(), 2000.0);
        QCOMPARE(s.db().scalar(QStringLiteral("SELECT TotPayment FROM AgingCr WHERE TranType = 29")).toDouble(), 2000.0);
    }
    // After a refused save the cursor stayed where it was, so what was typed next went into a grid cell (the
    // vendor invoice number into Disc %, a cash account into the Invoice No. cell).
    void aRefusedSavePutsTheCursorInTheBoxItNames()
    {
        struct Case {
            QString window;
            std::function<QWidget*(QWidget*)> prepare; // types what the case needs; the box the refusal names
            QString refusal;
        };
        const QList<Case> cases = {
            {QStringLiteral("PurchaseBillsSimple"),
             [](QWidget* window) {
                 auto* w = qobject_cast<PurchaseWindow*>(window);
                 typeBox(w->PartyCodeTxt, QStringLiteral("21001002"));
                 return w->D1;
             },
             QStringLiteral("Select correct vendor invoice number.")},
            {QStringLiteral("SaleInvoicesSimple"),
             [](QWidget* window) { return qobject_cast<SaleInvoicesSimple*>(window)->PartyCodeTxt; },
             QStringLiteral("Select a correct customer. You may select Account Code '12001001' for a Walk-in (Cash) "
                            "Customer.")},
            {QStringLiteral("CashPayments"),
             [](QWidget* window) {
                 auto* w = qobject_cast<CashVouchers*>(window);
                 typeBox(w->PartyCode, QStringLiteral("21001002"));
                 typeBox(w->BankCode, QString());
                 return w->BankCode;
             },
             QStringLiteral("Select correct cash account.")},
            {QStringLiteral("CashReceipts"),
             [](QWidget* window) {
                 auto* w = qobject_cast<CashVouchers*>(window);
                 typeBox(w->PartyCode, QString());
                 return w->PartyCode;
             },
             QStringLiteral("Select a correct account from where payment has been received.")},
            // The bill of material's overheads refusal left the cursor on "<<".
            {QStringLiteral("BillofMaterial"),
             [](QWidget* window) {
                 auto* w = qobject_cast<BillOfMaterialWindow*>(window);
                 typeBox(w->ICode, QStringLiteral("A-1"));
                 typeBox(w->FOH, QStringLiteral("(250)"));
                 return w->FOH;
             },
             QStringLiteral("Estimated labour cost and factory overheads cannot be less than zero.")},
            {QStringLiteral("BillofMaterial"),
             [](QWidget* window) {
                 auto* w = qobject_cast<BillOfMaterialWindow*>(window);
                 typeBox(w->ICode, QStringLiteral("A-1"));
                 typeBox(w->Labour, QStringLiteral("(5)"));
                 return w->Labour;
             },
             QStringLiteral("Estimated labour cost and factory overheads cannot be less than zero.")},
            // An older book's recipe of no quantity: the quantity box takes
            // no typing, so the cursor goes on to the remarks.
            {QStringLiteral("BillofMaterial"),
             [](QWidget* window) {
                 auto* w = qobject_cast<BillOfMaterialWindow*>(window);
                 typeBox(w->ICode, QStringLiteral("A-1"));
                 w->SaveBttn->click();
                 auto& db = w->document().db();
                 db.exec(QStringLiteral("UPDATE Transactions SET AdditionalTax = 0 WHERE TranType = 95"));
                 w->PrevBttn->click();
                 return static_cast<QWidget*>(w->Desc);
             },
             QStringLiteral("Give a positive value for quantity.")},
            {QStringLiteral("BillofMaterial"),
             [](QWidget* window) { return qobject_cast<BillOfMaterialWindow*>(window)->ICode; },
             QStringLiteral("Select a correct product name from inventory.")},
        };
        for (const Case& c : cases) {
            Shop s;
            auto* w = s.open<DocumentWindow>(c.window);
            QVERIFY2(w, qPrintable(c.window));
            QWidget* named = c.prepare(w);
            QVERIFY(named);
            // The cursor in a cell of the grid, as after typing the lines.
            auto* grid = w->findChild<QAbstractItemView*>();
            QVERIFY(grid);
            grid->setFocus();
            grid->setCurrentIndex(grid->model()->index(0, 0));
            s.messages.clear();
            QTest::keyClick(grid, Qt::Key_S, Qt::ControlModifier);
            settle();
            QVERIFY2(!s.messages.isEmpty(), qPrintable(c.window + QStringLiteral(": saved")));
            QCOMPARE(s.messages.last().text, c.refusal);
            QVERIFY2(QApplication::focusWidget() == named,
                     qPrintable(c.window + QStringLiteral(": the cursor is in ")
                                + (QApplication::focusWidget() ? QString::fromLatin1(QApplication::focusWidget()->metaObject()->className())
                                                               : QStringLiteral("nothing"))));
        }
    }

    // After Add in the locations' or brands' window the name typed went nowhere, and after "Give location name to
    // save." (or the employees' "Give employee name to save record.") the cursor stayed on Save, so the name
    // typed next was lost too.
    void aMasterListTakesTheNameTypedAfterAddAndAfterARefusal_data()
    {
        QTest::addColumn<QString>("window");
        QTest::addColumn<QString>("table");
        QTest::addColumn<QString>("nameColumn");
        QTest::newRow("locations") << "InvLocations" << "StockLocation" << "LocationName";
        QTest::newRow("brands") << "InvBrands" << "Brands" << "BrandName";
        QTest::newRow("sectors") << "Sectors" << "bizsectors" << "SectorName";
        QTest::newRow("employees") << "Employees" << "Employees" << "EmpName";
    }

    void aMasterListTakesTheNameTypedAfterAddAndAfterARefusal()
    {
        QFETCH(QString, window);
        QFETCH(QString, table);
        QFETCH(QString, nameColumn);
        Shop s;
        std::unique_ptr<QWidget> dialog(s.catalog.find(window)->make(s.session));
        QVERIFY(dialog);
        dialog->show();
        QApplication::setActiveWindow(dialog.get());
        QVERIFY(QTest::qWaitForWindowActive(dialog.get()));
        auto button = [&dialog](const QString& caption) {
            const QList<QPushButton*> buttons = dialog->findChildren<QPushButton*>();
            const auto found = std::find_if(buttons.begin(), buttons.end(),
                                            [&caption](QPushButton* b) { return b->text() == caption; });
            return found == buttons.end() ? nullptr : *found;
        };
        QPushButton* add = button(QStringLiteral("Add"));
        QPushButton* save = button(QStringLiteral("Save"));
        QVERIFY(add && save);
        const QString saved = QStringLiteral("SELECT COUNT(*) FROM %1 WHERE %2 = '%3'").arg(table, nameColumn);
        // Add, the name typed, Save.
        QTest::mouseClick(add, Qt::LeftButton);
        settle();
        test::typeAsAPerson(QStringLiteral("Shop Front"));
        QTest::mouseClick(save, Qt::LeftButton);
        settle();
        QVERIFY2(s.messages.isEmpty(), qPrintable(s.messages.last().text));
        QCOMPARE(s.count(saved.arg(QStringLiteral("Shop Front"))), 1);
        // Add, Save refused for want of a name, the name typed, Save.
        QTest::mouseClick(add, Qt::LeftButton);
        settle();
        QTest::mouseClick(save, Qt::LeftButton);
        settle();
        QCOMPARE(s.messages.shown().size(), 1);
        s.messages.clear();
        test::typeAsAPerson(QStringLiteral("Back Room"));
        QTest::mouseClick(save, Qt::LeftButton);
        settle();
        QVERIFY2(s.messages.isEmpty(), qPrintable(s.messages.last().text));
        QCOMPARE(s.count(saved.arg(QStringLiteral("Back Room"))), 1);
    }

    // Tab from the journal's Account Name went to the Cancel box, and the next space cancelled the voucher.
    void tabFromAJournalLineNeverReachesTheCancelBox()
    {
        Shop s;
        auto* w = s.open<GeneralJournal>(QStringLiteral("GeneralJournal"));
        QVERIFY(w);
        auto& m = w->Grid->linesModel();
        w->Grid->setFocus();
        w->Grid->setCurrentIndex(m.index(0, DoubleEntryLines::AccNameCol));
        QTest::keyClick(w->Grid, Qt::Key_Tab);
        QVERIFY(QApplication::focusWidget() != w->CancelOption);
        QTest::keyClick(QApplication::focusWidget(), Qt::Key_Space);
        QVERIFY(!w->CancelOption->isChecked());
    }

    // After a click into a journal or petty line's cell, Tab left the grid for the "<<" button (and Tab from a
    // code typed into the line stopped on the account's name): Tab goes along the cells typed into, as Enter,
    // and from the last cell of the last line typed on to the window's next box.
    void tabFromAClickedCellGoesAlongTheLine_data()
    {
        QTest::addColumn<QString>("window");
        QTest::addColumn<int>("clicked");
        QTest::addColumn<int>("next"); // the column after Tab; -1 when Tab leaves the grid
        using J = DoubleEntryLines;
        using P = PettyLines;
        const auto rows = [](const char* window, const QList<std::pair<int, int>>& steps) {
            for (const auto& [clicked, next] : steps)
                QTest::addRow("%s %d", window, clicked) << QString::fromLatin1(window) << clicked << next;
        };
        rows("GeneralJournal", {{J::AccCodeCol, J::DescCol}, {J::AccNameCol, J::DescCol}, {J::DescCol, J::DebitCol},
                                {J::DebitCol, J::CreditCol}, {J::CreditCol, -1}});
        rows("OpeningBalancesAcc", {{J::AccNameCol, J::DescCol}});
        for (const char* window : {"CashPayments", "BankReceipts"})
            rows(window, {{P::AccCodeCol, P::DescCol}, {P::AccNameCol, P::DescCol}, {P::DescCol, P::AmountCol},
                          {P::AmountCol, -1}});
    }

    void tabFromAClickedCellGoesAlongTheLine()
    {
        QFETCH(QString, window);
        QFETCH(int, clicked);
        QFETCH(int, next);
        Shop s;
        QWidget* w = s.open<QWidget>(window);
        QVERIFY(w);
        if (auto* money = qobject_cast<MoneyVouchers*>(w))
            money->RecOpt[1]->click(); // the free ledger lines
        auto* grid = w->findChild<PettyGrid*>(QStringLiteral("Grid"));
        QVERIFY(grid && grid->isVisible());
        auto& m = grid->linesModel();
        QVERIFY(m.setData(m.index(0, 0), QStringLiteral("12001002"), Qt::EditRole));
        const QModelIndex cell = m.index(0, clicked);
        QTest::mouseClick(grid->viewport(), Qt::LeftButton, {}, grid->visualRect(cell).center());
        settle();
        QCOMPARE(grid->currentIndex(), cell);
        QTest::keyClick(QApplication::focusWidget(), Qt::Key_Tab);
        settle();
        const bool inGrid = grid->isAncestorOf(QApplication::focusWidget()) || QApplication::focusWidget() == grid;
        QVERIFY2(inGrid == (next >= 0), qPrintable(QApplication::focusWidget()->metaObject()->className()));
        if (next >= 0)
            QCOMPARE(grid->currentIndex(), m.index(0, next));
        // Shift+Tab comes back (from the next box to the line's last cell), and the same path after a code typed
        // into the next line.
        QTest::keyClick(QApplication::focusWidget(), Qt::Key_Backtab);
        QCOMPARE(grid->currentIndex().row(), 0);
        if (next < 0)
            QCOMPARE(grid->currentIndex(), cell);
        typeCell(grid, m.index(1, 0), QStringLiteral("12001002"));
        QTest::keyClick(QApplication::focusWidget(), Qt::Key_Tab);
        settle();
        QCOMPARE(m.index(1, 0).data(Qt::EditRole).toString(), QStringLiteral("12001002"));
        QCOMPARE(grid->currentIndex(), m.index(1, DoubleEntryLines::DescCol));
        test::typeAsAPerson(QStringLiteral("Rent\t"));
        QCOMPARE(m.index(1, DoubleEntryLines::DescCol).data(Qt::EditRole).toString(), QStringLiteral("Rent"));
        QCOMPARE(grid->currentIndex(), m.index(1, DoubleEntryLines::DescCol + 1));
    }

    // In an item grid Tab from the quantity stopped on the unit, which nobody types into, so the rate typed next
    // was lost; Tab goes along the cells typed into, as Enter does, after a click as after typing.
    void tabInAnItemGridGoesAlongTheCellsTypedInto_data()
    {
        QTest::addColumn<QString>("window");
        QTest::newRow("adjustment") << "AddInventory";
        QTest::newRow("purchase") << "PurchaseBillsSimple";
    }

    void tabInAnItemGridGoesAlongTheCellsTypedInto()
    {
        QFETCH(QString, window);
        Shop s;
        QWidget* w = s.open<QWidget>(window);
        QVERIFY(w);
        auto* grid = w->findChild<ItemGrid*>();
        QVERIFY(grid);
        auto& m = grid->linesModel();
        const auto column = [&m](const QString& caption) {
            for (int c = 0; c < m.columnCount(); ++c)
                if (m.headerData(c, Qt::Horizontal, Qt::DisplayRole).toString().trimmed() == caption)
                    return c;
            return -1;
        };
        const int description = column(QStringLiteral("Description"));
        const int quantity = column(QStringLiteral("Quantity"));
        const int rate = column(QStringLiteral("Rate"));
        QVERIFY(description >= 0 && quantity >= 0 && rate >= 0);
        typeCell(grid, m.index(0, 0), QStringLiteral("A-1"));
        QTest::keyClick(QApplication::focusWidget(), Qt::Key_Return);
        settle();
        const QModelIndex clicked = m.index(0, description);
        QTest::mouseClick(grid->viewport(), Qt::LeftButton, {}, grid->visualRect(clicked).center());
        settle();
        QTest::keyClick(QApplication::focusWidget(), Qt::Key_Tab);
        QCOMPARE(grid->currentIndex(), m.index(0, quantity));
        test::typeAsAPerson(QStringLiteral("5\t12\n"));
        QCOMPARE(m.index(0, quantity).data(Qt::EditRole).toDouble(), 5.0);
        QCOMPARE(m.index(0, rate).data(Qt::EditRole).toDouble(), 12.0);
        // Shift+Tab comes back along the same cells.
        grid->setCurrentIndex(m.index(0, rate));
        QTest::keyClick(QApplication::focusWidget(), Qt::Key_Backtab);
        QCOMPARE(grid->currentIndex(), m.index(0, quantity));
    }

    // After "Click on Add Button before adding record." (or its like) the cursor stayed on Save, where a space
    // only asked again: it goes to the Add button the message names, the one beside the Save pressed.
    void aSaveBeforeAddPutsTheCursorOnAdd_data()
    {
        QTest::addColumn<QString>("window");
        QTest::addColumn<bool>("emptyCategory"); // a category of its own, without sub-categories, shown
        QTest::newRow("services") << "ModifyServices" << false;
        QTest::newRow("items") << "ModifyInventory" << true;
        QTest::newRow("brands") << "InvBrands" << false;
        QTest::newRow("regions") << "Regions" << false;
        QTest::newRow("banks") << "ModifyBanks" << false;
    }

    void aSaveBeforeAddPutsTheCursorOnAdd()
    {
        QFETCH(QString, window);
        QFETCH(bool, emptyCategory);
        Shop s;
        if (emptyCategory)
            s.db().exec(QStringLiteral("INSERT INTO StockLevel1 (CatID, CatName) VALUES ('ZZ', 'Zinc')"));
        std::unique_ptr<QWidget> dialog(s.catalog.find(window)->make(s.session));
        QVERIFY(dialog);
        dialog->show();
        QApplication::setActiveWindow(dialog.get());
        QVERIFY(QTest::qWaitForWindowActive(dialog.get()));
        if (emptyCategory) {
            auto* categories = qobject_cast<inventory::CatalogueEditor*>(dialog.get())->L1List;
            const QList<QListWidgetItem*> zinc = categories->findItems(QStringLiteral("Zinc"), Qt::MatchContains);
            QVERIFY(!zinc.isEmpty());
            QTest::mouseClick(categories->viewport(), Qt::LeftButton, {}, categories->visualItemRect(zinc[0]).center());
            settle();
        }
        int refusals = 0;
        for (QPushButton* save : dialog->findChildren<QPushButton*>()) {
            if (save->text().remove(QLatin1Char('&')) != QLatin1String("Save") || !save->isVisible() || !save->isEnabled())
                continue;
            s.messages.clear();
            QTest::mouseClick(save, Qt::LeftButton);
            settle();
            if (s.messages.isEmpty() || !s.messages.last().text.startsWith(QLatin1String("Click on Add Button")))
                continue;
            ++refusals;
            auto* at = qobject_cast<QPushButton*>(QApplication::focusWidget());
            QVERIFY2(at && at->text() == QLatin1String("Add") && at->parentWidget() == save->parentWidget(),
                     qPrintable(QStringLiteral("\"%1\": the cursor is on %2")
                                    .arg(s.messages.last().text,
                                         at ? at->text() : QString::fromLatin1(QApplication::focusWidget()->metaObject()->className()))));
        }
        QVERIFY(refusals > 0);
    }

    // A part payment typed at speed into "Cash Paid for Amount" was cut to its first digit: the digits after
    // it went into the "Cannot Modify" box, and 2.00 was paid.
    void aFigureTypedOnPastAMessageIsTakenWhole()
    {
        Shop s;
        auto* w = s.paymentWithTheBillPicked();
        QVERIFY(w);
        auto& m = w->AgingGrid->linesModel();
        s.messages.clear();
        s.messages.openBoxes(true);
        w->AgingGrid->setCurrentIndex(m.index(0, SettlementLines::CashCol));
        test::typeAsAPerson(QStringLiteral("2000"));
        // The window in front again once the box is answered, as the screen brings it back.
        QApplication::setActiveWindow(&s.area);
        QVERIFY(QTest::qWaitForWindowActive(&s.area));
        auto* editor = qobject_cast<QLineEdit*>(QApplication::focusWidget());
        QVERIFY(editor);
        QCOMPARE(w->AgingGrid->currentIndex(), m.index(0, SettlementLines::TotalCol));
        QCOMPARE(editor->text(), QStringLiteral("2000"));
        test::typeAsAPerson(QStringLiteral("\n"));
        QCOMPARE(s.messages.shown().size(), 1);
        QCOMPARE(s.messages.last().title, QStringLiteral("Cannot Modify"));
        QCOMPARE(m.index(0, SettlementLines::CashCol).data().toString(), QStringLiteral("2000.00"));
        s.messages.openBoxes(false);
        QTest::keyClick(w->AgingGrid, Qt::Key_S, Qt::ControlModifier);
        QVERIFY2(s.messages.shown().size() == 1, qPrintable(s.messages.last().text));
        QCOMPARE(s.db().scalar(QStringLiteral("SELECT Payment FROM AgingCr WHERE TranType = 29")).toDouble(), 2000.0);
    }

    // A part payment typed while the computer was slow to read the keys: the digits after the first were read
    // only once "Cannot Modify" was up, went to the window the message blocked, and were lost (2.00 was paid).
    // Also the keys after the answer (Enter on the figure, Ctrl+S) come in their turn.
    void keysQueuedBehindAMessageLandWhole_data()
    {
        QTest::addColumn<bool>("savedByTheKeys");
        QTest::newRow("the figure typed") << false;
        QTest::newRow("the figure, Enter and Ctrl+S typed") << true;
    }

    void keysQueuedBehindAMessageLandWhole()
    {
        QFETCH(bool, savedByTheKeys);
        Shop s;
        auto* w = s.paymentWithTheBillPicked();
        QVERIFY(w);
        auto& m = w->AgingGrid->linesModel();
        s.messages.clear();
        s.messages.openBoxes(true);
        w->AgingGrid->setFocus();
        w->AgingGrid->setCurrentIndex(m.index(0, SettlementLines::CashCol));
        test::queueKeys(w, QStringLiteral("2000\n")); // the Enter answers the message
        if (savedByTheKeys) {
            test::queueKeys(w, QStringLiteral("\n"));
            test::queueKey(w, Qt::Key_S, Qt::ControlModifier, QStringLiteral("\x13"));
        }
        QVERIFY2(test::readQueuedKeys(), "the keys typed on did not answer the message");
        s.messages.openBoxes(false);
        QCOMPARE(s.messages.shown().size(), 1);
        QCOMPARE(s.messages.last().title, QStringLiteral("Cannot Modify"));
        const QString payment = QStringLiteral("SELECT Payment FROM AgingCr WHERE TranType = 29");
        if (!savedByTheKeys) {
            QCOMPARE(w->AgingGrid->currentIndex(), m.index(0, SettlementLines::TotalCol));
            auto* editor = qobject_cast<QLineEdit*>(w->AgingGrid->indexWidget(m.index(0, SettlementLines::TotalCol)));
            QVERIFY(editor);
            QCOMPARE(editor->text(), QStringLiteral("2000"));
            QCOMPARE(s.count(QStringLiteral("SELECT COUNT(*) FROM AgingCr WHERE TranType = 29")), 0);
            QTest::keyClick(editor, Qt::Key_Return);
            QTest::keyClick(w->AgingGrid, Qt::Key_S, Qt::ControlModifier);
        }
        QCOMPARE(s.db().scalar(payment).toDouble(), 2000.0);
    }

    // The digits typed on past "Select invoice no. ..." went into its box; they take nothing, not even the
    // invoice number the message points to.
    void keysTypedOnPastAMessageThatTakesNothingAreDropped()
    {
        Shop s;
        auto* w = s.cashVoucher(QStringLiteral("CashReceipts"), QStringLiteral("12001002"));
        QVERIFY(w);
        auto& m = w->AgingGrid->linesModel();
        s.messages.clear();
        s.messages.openBoxes(true);
        w->AgingGrid->setFocus();
        w->AgingGrid->setCurrentIndex(m.index(0, SettlementLines::TotalCol));
        test::typeAsAPerson(QStringLiteral("500"));
        QCOMPARE(s.messages.shown().size(), 1);
        QCOMPARE(s.messages.last().title, QStringLiteral("Select Invoice"));
        QCOMPARE(w->AgingGrid->currentIndex(), m.index(0, SettlementLines::InvoiceNoCol));
        QVERIFY(!w->AgingGrid->indexWidget(m.index(0, SettlementLines::InvoiceNoCol)));
        QCOMPARE(m.index(0, SettlementLines::InvoiceNoCol).data().toString(), QString());
        QCOMPARE(m.index(0, SettlementLines::TotalCol).data().toString(), QString());
    }

    // A bill typed in one go, Ctrl+S Enter Ctrl+S Enter 4 4 1 1 Ctrl+S, its vendor invoice number left empty:
    // the second "Cannot Save" stayed up, the Enter typed for it waiting behind it, and once it was answered the
    // 4411 and the last Ctrl+S were gone. They land, in order, in the box the refusal names, and the bill saves.
    void aBillTypedInOneGoPastTwoRefusalsSaves()
    {
        Shop s;
        auto* w = s.open<PurchaseWindow>(QStringLiteral("PurchaseBillsSimple"));
        QVERIFY(w);
        typeBox(w->PartyCodeTxt, QStringLiteral("21001002"));
        auto& m = w->Grid->linesModel();
        QVERIFY(m.setData(m.index(0, ItemDocument::ItemCodeCol), QStringLiteral("A-1"), Qt::EditRole));
        QVERIFY(m.setData(m.index(0, ItemDocument::QuantityCol), QStringLiteral("1"), Qt::EditRole));
        w->Grid->setFocus();
        s.messages.clear();
        s.messages.openBoxes(true);
        const auto save = [w] { test::queueKey(w, Qt::Key_S, Qt::ControlModifier, QStringLiteral("\x13")); };
        save();
        test::queueKeys(w, QStringLiteral("\n"));
        save();
        test::queueKeys(w, QStringLiteral("\n4411"));
        save();
        QVERIFY2(test::readQueuedKeys(), "a refusal stayed up: the keys typed for it were not its");
        s.messages.openBoxes(false);
        QCOMPARE(s.messages.shown().size(), 2);
        QCOMPARE(s.messages.last().text, QStringLiteral("Select correct vendor invoice number."));
        QCOMPARE(s.db().scalar(QStringLiteral("SELECT D1 FROM Transactions WHERE TranType = 22 AND DocNo <> 4")).toString(),
                 QStringLiteral("4411"));
    }

    // F4 Down Enter typed while "Pending Purchase Invoices" opened: it opened on its first bill and nothing was
    // picked, as the payment's window, blocked by it, dropped the keys typed before it had the keyboard. They are
    // the list's, and the figure typed after the pick goes into the payment.
    void keysTypedWhileThePendingBillsOpenPickFromThem()
    {
        Shop s;
        s.addBill(5, QStringLiteral("DS-10"), 1500);
        auto* w = s.cashVoucher(QStringLiteral("CashPayments"), QStringLiteral("21001002"));
        QVERIFY(w);
        QString second; // the bill under the first
        s.onModal = [&second](QDialog& d) {
            if (auto* pending = qobject_cast<PendingDocuments*>(&d); pending && pending->OpenDocsRst().count() == 2)
                second = pending->OpenDocsRst().value(1, u"DocNo").toString();
            return runInFront(d);
        };
        auto& m = w->AgingGrid->linesModel();
        w->AgingGrid->setFocus();
        w->AgingGrid->setCurrentIndex(m.index(0, SettlementLines::InvoiceNoCol));
        test::queueKey(w, Qt::Key_F4, Qt::NoModifier, QString());
        test::queueKey(w, Qt::Key_Down, Qt::NoModifier, QString());
        test::queueKeys(w, QStringLiteral("\n"));
        QVERIFY2(test::readQueuedKeys(), "the list stayed open: the keys typed for it were not its");
        QCOMPARE(s.windows.opened().last(), QStringLiteral("PendingBills"));
        QVERIFY(!second.isEmpty());
        QCOMPARE(m.index(0, SettlementLines::DocNoCol).data().toString(), second);
    }

    // Trial Balance, Display; then a click on Excel, a name and Enter read
    // late: the sheet was built under a progress window whose updates read
    // the keys waiting, and the file dialog came up with its proposed name,
    // the typed name and Enter gone. Keys typed while the work is done wait
    // for the window it opens next.
    void keysTypedWhileAnExportIsPreparedAreItsFileDialogs_data()
    {
        QTest::addColumn<QString>("typed");
        QTest::addColumn<QString>("saved");
        QTest::newRow("a name and Enter") << "day\n" << "day.xlsx";
        QTest::newRow("Enter: the name proposed") << "\n" << "Trial Balance.xlsx";
    }

    void keysTypedWhileAnExportIsPreparedAreItsFileDialogs()
    {
        QFETCH(QString, typed);
        QFETCH(QString, saved);
        QTemporaryDir home;
        const QByteArray oldHome = qgetenv("HOME");
        qputenv("HOME", home.path().toLocal8Bit());
        Shop s;
        auto* w = s.open<reports::AccBalances>(QStringLiteral("AccBalances"));
        QVERIFY(w);
        w->ViewBttn->click();
        s.onModal = [](QDialog& d) { return runInFront(d); };
        QWidget* window = w->window();
        const QPoint at = w->ExcelBttn->rect().center();
        for (const QEvent::Type type : {QEvent::MouseButtonPress, QEvent::MouseButtonRelease})
            QCoreApplication::postEvent(window->windowHandle(),
                                        new QMouseEvent(type, w->ExcelBttn->mapTo(window, QPointF(at)),
                                                        w->ExcelBttn->mapToGlobal(QPointF(at)), Qt::LeftButton,
                                                        type == QEvent::MouseButtonPress ? Qt::LeftButton : Qt::NoButton,
                                                        Qt::NoModifier));
        test::queueKeys(window, typed);
        const bool answered = test::readQueuedKeys();
        qputenv("HOME", oldHome);
        QVERIFY2(answered, "the file dialog stayed up: the keys typed for it went elsewhere");
        QVERIFY2(QFile::exists(home.filePath(saved)), qPrintable(QDir(home.path()).entryList().join(u' ')));
    }

    // Escape typed while a find window opened left it open. It is the find window's, which closes on it.
    void escapeTypedWhileAFindWindowOpensClosesIt()
    {
        Shop s;
        auto* w = s.open<PurchaseWindow>(QStringLiteral("PurchaseBillsSimple"));
        QVERIFY(w);
        s.onModal = [](QDialog& d) { return runInFront(d); };
        bool closed = false;
        QTimer::singleShot(0, w, [&] {
            test::queueKey(w, Qt::Key_Escape, Qt::NoModifier, QStringLiteral("\x1b")); // read once the find window is up
            w->EditBttn->click();
            closed = true;
        });
        QVERIFY2(test::readQueuedKeys(), "the find window stayed open");
        QVERIFY(closed);
        QCOMPARE(s.windows.opened().last(), QStringLiteral("FindPurchasesSimple"));
    }

    // "abc" in Salary and a quick click on Save (press and release together): two "Numeric Salary" were up at
    // once, the save's and the box's own, deferred until the click had moved the focus; the next key ended the
    // program, and the employee typed was lost. One refusal is shown once, and the typed employee stays.
    void aQuickSaveOverASalaryThatIsNoNumberShowsOneRefusal()
    {
        Shop s;
        accounts::Employees w(s.session);
        w.show();
        QApplication::setActiveWindow(&w);
        QVERIFY(QTest::qWaitForWindowActive(&w));
        w.AddBttn->click();
        QTest::keyClicks(w.EmpTxt[0], QStringLiteral("Asha Rani"));
        w.EmpTxt[6]->setFocus();
        QTest::keyClicks(w.EmpTxt[6], QStringLiteral("abc"));
        s.messages.clear();
        s.messages.openBoxes(true);
        QList<QPointer<QWidget>> boxes;
        QTimer watch;
        connect(&watch, &QTimer::timeout, &w, [&] {
            QWidget* front = messageInFront();
            if (front && !boxes.contains(front)) {
                boxes << front;
                QTimer::singleShot(50, &w, [&w] { test::queueKeys(&w, QStringLiteral("\n")); });
            }
        });
        watch.start(5);
        QTimer::singleShot(0, &w, [&w] { QTest::mouseClick(w.SaveBttn, Qt::LeftButton); });
        QVERIFY2(test::readQueuedKeys(), "a refusal stayed up");
        s.messages.openBoxes(false);
        QCOMPARE(boxes.size(), 1);
        QCOMPARE(s.messages.last().title, QStringLiteral("Numeric Salary"));
        QCOMPARE(w.EmpTxt[0]->text(), QStringLiteral("Asha Rani"));
        QCOMPARE(w.EmpTxt[6]->text(), QStringLiteral("abc"));
        QCOMPARE(s.count(QStringLiteral("SELECT COUNT(*) FROM Employees WHERE EmpName = 'Asha Rani'")), 0);
    }

    // A click on the bill of material's locked Quantity box left the cursor in the remarks, so Ctrl+A and 9
    // replaced the remarks typed there. A locked box takes the click and no key: nothing typed goes on.
    void keysTypedAtALockedBoxGoNowhere()
    {
        Shop s;
        auto* w = s.open<BillOfMaterialWindow>(QStringLiteral("BillofMaterial"));
        QVERIFY(w);
        typeBox(w->ICode, QStringLiteral("A-1"));
        QTest::keyClick(w->ICode, Qt::Key_Tab);
        w->Desc->setFocus();
        QTest::keyClicks(w->Desc, QStringLiteral("H2-remarks"));
        QTest::mouseClick(w->QtyBox, Qt::LeftButton);
        QTest::keyClick(QApplication::focusWidget(), Qt::Key_A, Qt::ControlModifier);
        QTest::keyClick(QApplication::focusWidget(), Qt::Key_9);
        QCOMPARE(w->QtyBox->text(), QStringLiteral("1"));
        QCOMPARE(w->Desc->toPlainText(), QStringLiteral("H2-remarks"));
    }

    // A rate of 999,999,999,999 stayed in its cell without a word, Enter and Tab did nothing, and Ctrl+S saved
    // the rate proposed before.
    void aRateAboveTheLimitIsRefusedAndNothingSaved_data()
    {
        QTest::addColumn<QString>("window");
        QTest::newRow("sale invoice") << QStringLiteral("SaleInvoicesSimple");
        QTest::newRow("purchase bill") << QStringLiteral("PurchaseBillsSimple");
    }

    void aRateAboveTheLimitIsRefusedAndNothingSaved()
    {
        QFETCH(QString, window);
        Shop s;
        auto* w = s.open<TradeWindow>(window);
        QVERIFY(w);
        auto& m = w->Grid->linesModel();
        const QModelIndex rate = m.index(0, ItemDocument::RateCol);
        QVERIFY(m.setData(m.index(0, ItemDocument::ItemCodeCol), QStringLiteral("A-1"), Qt::EditRole));
        QVERIFY(m.setData(m.index(0, ItemDocument::QuantityCol), QStringLiteral("2"), Qt::EditRole));
        const QString proposed = rate.data(Qt::EditRole).toString();
        const QString documents = QStringLiteral("SELECT COUNT(*) FROM Transactions");
        const int before = s.count(documents);
        const QString typed = QStringLiteral("999999999999");
        s.messages.clear();
        typeCell(w->Grid, rate, typed);
        const QString refusal = QStringLiteral("Rate is too large: it cannot be greater than 99,999,999.00. The "
                                               "figure typed is not taken.");
        for (const int key : {Qt::Key_Return, Qt::Key_Tab}) {
            QTest::keyClick(QApplication::focusWidget(), Qt::Key(key));
            settle();
            QVERIFY(!s.messages.isEmpty());
            QCOMPARE(s.messages.last().title, QStringLiteral("Rate Too Large"));
            QCOMPARE(s.messages.last().text, refusal);
            auto* editor = qobject_cast<QLineEdit*>(w->Grid->indexWidget(rate));
            QVERIFY(editor && editor->hasFocus());
            QCOMPARE(editor->text(), typed);
            s.messages.clear();
        }
        QTest::keyClick(QApplication::focusWidget(), Qt::Key_S, Qt::ControlModifier);
        settle();
        QCOMPARE(s.messages.last().text, refusal);
        QCOMPARE(s.count(documents), before);
        QCOMPARE(rate.data(Qt::EditRole).toString(), proposed);
    }

    // After "Short Item Balance", raised by Tab or Enter leaving a quantity above the stock, the rate typed on
    // went into the message box and the proposed rate was saved: the keys go into the rate cell the cursor is in.
    void aRateTypedOnPastAShortBalanceIsTakenWhole_data()
    {
        QTest::addColumn<QString>("keys");
        QTest::newRow("tab") << QStringLiteral("500\t65");
        QTest::newRow("enter") << QStringLiteral("500\n65");
    }

    void aRateTypedOnPastAShortBalanceIsTakenWhole()
    {
        QFETCH(QString, keys);
        Shop s;
        auto* w = s.open<TradeWindow>(QStringLiteral("SaleInvoicesSimple"));
        QVERIFY(w);
        auto& m = w->Grid->linesModel();
        QVERIFY(m.setData(m.index(0, ItemDocument::ItemCodeCol), QStringLiteral("A-1"), Qt::EditRole));
        w->Grid->setFocus();
        w->Grid->setCurrentIndex(m.index(0, ItemDocument::QuantityCol));
        s.messages.clear();
        s.messages.openBoxes(true);
        test::typeAsAPerson(keys); // the box answered by Enter once the keys are typed
        s.messages.openBoxes(false);
        QApplication::setActiveWindow(&s.area);
        settle();
        QTest::keyClick(QApplication::focusWidget(), Qt::Key_Return);
        QVERIFY(!s.messages.isEmpty());
        QCOMPARE(s.messages.shown().first().title, QStringLiteral("Short Item Balance"));
        QCOMPARE(m.index(0, ItemDocument::QuantityCol).data(Qt::EditRole).toDouble(), 500.0);
        QCOMPARE(m.index(0, ItemDocument::RateCol).data(Qt::EditRole).toDouble(), 65.0);
    }

    // An amount typed on a receipt row without an invoice, or a wrong invoice number, vanished without a word.
    void anAmountOnARowWithoutInvoiceSaysWhyAndPointsToTheInvoice()
    {
        Shop s;
        auto* w = s.cashVoucher(QStringLiteral("CashReceipts"), QStringLiteral("12001002"));
        QVERIFY(w);
        auto& m = w->AgingGrid->linesModel();
        s.messages.clear();
        w->AgingGrid->setFocus();
        w->AgingGrid->setCurrentIndex(m.index(0, SettlementLines::TotalCol));
        QTest::keyClicks(w->AgingGrid, QStringLiteral("5"));
        QCOMPARE(s.messages.shown().size(), 1);
        QCOMPARE(s.messages.last().title, QStringLiteral("Select Invoice"));
        QCOMPARE(s.messages.last().text, QStringLiteral("Select invoice no. before entering amount credited to party."));
        QCOMPARE(w->AgingGrid->currentIndex(), m.index(0, SettlementLines::InvoiceNoCol));
        s.messages.clear();
        typeCell(w->AgingGrid, m.index(0, SettlementLines::InvoiceNoCol), QStringLiteral("7"));
        QTest::keyClick(QApplication::focusWidget(), Qt::Key_Return);
        settle();
        QCOMPARE(s.messages.shown().size(), 1);
        QCOMPARE(s.messages.last().title, QStringLiteral("Select Invoice"));
        QCOMPARE(s.messages.last().text, QStringLiteral("Invoice no. 7 is not a pending invoice of the selected "
                                                        "customer. Press F4 to view pending invoices."));
        auto* editor = qobject_cast<QLineEdit*>(w->AgingGrid->indexWidget(m.index(0, SettlementLines::InvoiceNoCol)));
        QVERIFY(editor && editor->hasFocus());
        QCOMPARE(editor->text(), QStringLiteral("7"));
        QTRY_COMPARE(w->BankAcc->cursorPosition(), 0); // the bank's name, once shown, shows where it begins
    }

    // A pasted "1.5e2" or "1e300" as a receipt's advance was saved as an advance of 0.
    void aPastedAdvanceThatIsNoAmountIsNeverSaved_data()
    {
        QTest::addColumn<QString>("pasted");
        QTest::newRow("exponent") << QStringLiteral("1.5e2");
        QTest::newRow("too large") << QStringLiteral("1e300");
    }

    void aPastedAdvanceThatIsNoAmountIsNeverSaved()
    {
        QFETCH(QString, pasted);
        Shop s;
        auto* w = s.cashVoucher(QStringLiteral("CashReceipts"), QStringLiteral("12001002"));
        QVERIFY(w);
        w->AdvTxt->setFocus();
        w->AdvTxt->selectAll();
        QGuiApplication::clipboard()->setText(pasted);
        QTest::keyClick(w->AdvTxt, Qt::Key_V, Qt::ControlModifier);
        s.messages.clear();
        const QString vouchers = QStringLiteral("SELECT COUNT(*) FROM Transactions");
        const int before = s.count(vouchers);
        QTest::keyClick(w->AdvTxt, Qt::Key_S, Qt::ControlModifier);
        QVERIFY(!s.messages.isEmpty());
        QCOMPARE(s.count(vouchers), before);
        QVERIFY(w->AdvTxt->text() == pasted || w->AdvTxt->text() == QStringLiteral("0.00")); // shown as kept
    }

    // A window closed while a cell of its item grid was in editing: the
    // editor's last events reached the grid's delegate after the grid's own
    // destructor had run, and the delegate read the grid.
    void aGridClosedWithACellInEditingLeavesNothingReadingIt_data()
    {
        QTest::addColumn<QString>("window");
        QTest::addColumn<int>("column");
        QTest::newRow("opening stock") << QStringLiteral("OpeningBalancesInv") << int(ItemDocument::ItemCodeCol);
        QTest::newRow("purchase bill") << QStringLiteral("PurchaseBillsSimple") << int(ItemDocument::ItemCodeCol);
        QTest::newRow("journal") << QStringLiteral("GeneralJournal") << int(DoubleEntryLines::AccCodeCol);
    }

    void aGridClosedWithACellInEditingLeavesNothingReadingIt()
    {
        QFETCH(QString, window);
        QFETCH(int, column);
        Shop s;
        QPointer<QWidget> w = s.open<QWidget>(window);
        QVERIFY(w);
        QAbstractItemView* grid = w->findChild<ItemGrid*>();
        if (!grid)
            grid = w->findChild<LinesGrid*>();
        QVERIFY(grid);
        const QModelIndex cell = grid->model()->index(0, column);
        grid->setFocus();
        grid->setCurrentIndex(cell);
        grid->edit(cell);
        QWidget* editor = grid->indexWidget(cell);
        QVERIFY(editor);
        HalfGoneGridWatch watch(grid);
        editor->installEventFilter(&watch);
        delete w.data();
        QVERIFY(!watch.reached);
    }

    // A journal account picked by Enter and one picked by a click left the cursor in different cells; a large total showed only its end.
    void aJournalPickLeavesTheCursorAlikeAndTotalsShowTheirStart()
    {
        Shop s;
        auto* w = s.open<GeneralJournal>(QStringLiteral("GeneralJournal"));
        QVERIFY(w);
        auto& m = w->Grid->linesModel();
        auto* list = w->findChild<PickList*>(QStringLiteral("AccCodeList"));
        QVERIFY(list);
        QList<QModelIndex> after;
        for (const bool enter : {true, false}) {
            const QModelIndex cell = m.index(after.size(), DoubleEntryLines::AccCodeCol);
            typeCell(w->Grid, cell, QStringLiteral("1"));
            settle();
            QVERIFY(list->isVisible() && list->count() > 0);
            const QString code = list->item(0)->data(Qt::UserRole).toString();
            if (enter) {
                list->setFocus();
                list->setCurrentRow(0);
                QTest::keyClick(list, Qt::Key_Return);
            } else {
                QTest::mouseClick(list->viewport(), Qt::LeftButton, {}, list->visualItemRect(list->item(0)).center());
            }
            settle();
            QCOMPARE(m.index(cell.row(), DoubleEntryLines::AccCodeCol).data(Qt::EditRole).toString(), code);
            after << w->Grid->currentIndex();
        }
        // A code typed in full, then Enter: the same path.
        typeCell(w->Grid, m.index(2, DoubleEntryLines::AccCodeCol), QStringLiteral("10001001"));
        QTest::keyClick(QApplication::focusWidget(), Qt::Key_Return);
        settle();
        QCOMPARE(m.index(2, DoubleEntryLines::AccCodeCol).data(Qt::EditRole).toString(), QStringLiteral("10001001"));
        after << w->Grid->currentIndex();
        QCOMPARE(after[0].row(), 0);
        QCOMPARE(after[1].row(), 1);
        QCOMPARE(after[2].row(), 2);
        QVERIFY(after[2].column() != DoubleEntryLines::AccCodeCol);
        QCOMPARE(after[0].column(), after[2].column());
        QCOMPARE(after[1].column(), after[2].column());
        QVERIFY(m.setData(m.index(0, DoubleEntryLines::DebitCol), QStringLiteral("99999999"), Qt::EditRole));
        QVERIFY(w->DTot->text().startsWith(QLatin1String("99")));
        QTRY_COMPARE(w->DTot->cursorPosition(), 0);
    }
};

KAVRI_TEST_MAIN(EditingFaultsTest)
#include "tst_editingfaults.moc"
