#include "accounts/accountchart.h"
#include "accounts/accountlookup.h"
#include "documents/adjustments/adjustment.h"
#include "documents/adjustments/transfer.h"
#include "documents/cash_voucher/cashvoucher.h"
#include "documents/journal/journalvoucher.h"
#include "documents/production/billofmaterial.h"
#include "documents/production/production.h"
#include "documents/purchase/purchasebill.h"
#include "documents/quotation_order/quotationorder.h"
#include "documents/sale_invoice/saleinvoice.h"
#include "inventory/catalogue.h"
#include "inventory/itemlookup.h"
#include "platform/db/db.h"
#include "shell/appstate.h"
#include "shell/costrefresh.h"
#include "support/postdocument.h"
#include "support/signedinbook.h"

#include <QtTest>

using namespace kavri;
using namespace kavri::documents;

namespace {

const qint64 FreshFoods = 12001005; // a customer
const qint64 HillMills = 21001005;  // a vendor
const qint64 ShopRent = 60001003;   // an expense account

} // namespace

// Two programs signed in on one book, each with its own connection and its
// own lists kept from sign-in: what one adds (a customer, a vendor, an
// account, an item) the other's documents take by its code, and a cost or a
// price that one changes (by a purchase, in the catalogue) is what the
// other proposes, without signing in again.
class SharedBookTest : public QObject {
    Q_OBJECT

    // This counter (the test's own book and state) with the item K-1 (sells at
    // 100, bought at 80, cost 40, valued at its weighted average) and the
    // other counter (`there`) signed in after it; what the tests add after
    // that, on this counter, the other's kept lists do not hold.
    struct Fixture : test::SignedInBook {
        Fixture()
        {
            test::addItem(db(), QStringLiteral("K-1"), QStringLiteral("Kettle"), 100);
            db().exec(QStringLiteral("UPDATE StockLevel3 SET PurchasePrice = 80, ValuationCost2 = 40, ValuationType = 1"
                                     " WHERE ItemCode = 'K-1'"));
            reloadLists();
            state.InvLedgerPurchase = 0; // purchase bills move stock
            there = std::make_unique<test::OtherCounter>(book);
        }
        // An account saved by this counter's chart of accounts, which this
        // counter's kept list then holds.
        void addAccount(qint64 code, const QString& name)
        {
            accounts::AccountRow row;
            row.accCode = code;
            row.accName = name;
            row.partyTexts = QStringList{QStringLiteral("Rana"), QStringLiteral("Canal Road")};
            row.creditTerms = QStringLiteral("15 days");
            QVERIFY(!accounts::AccountChart(db()).saveAccount(true, true, row));
            reloadLists(); // as this counter does when its editor closes
        }
        // An item saved by this counter's catalogue, kept alike.
        void addItem(const QString& code, const QString& name, const QString& selling, const QString& purchase)
        {
            inventory::ItemEntry e = inventory::newItemEntry(QStringLiteral("GEN"), QStringLiteral("GEN01"));
            e.code = code;
            e.name = name;
            e.sellingPrice = selling;
            e.purchasePrice = purchase;
            QVERIFY(!inventory::Catalogue(db()).saveItem(true, true, e));
            reloadLists();
        }
        // A purchase bill of Hill Mills saved on this counter.
        void buy(const QString& code, const QString& quantity, const QString& rate)
        {
            PurchaseBill bill(db(), state);
            bill.newDocument();
            bill.date = QDate(2026, 8, 10);
            bill.setPartyCode(QString::number(HillMills));
            bill.edit(u"vendorInvoiceNo", QStringLiteral("HM-1"));
            QVERIFY(bill.acceptEdit(0, ItemDocument::ItemCodeCol, code));
            QVERIFY(bill.acceptEdit(0, ItemDocument::QuantityCol, quantity));
            QVERIFY(bill.acceptEdit(0, ItemDocument::RateCol, rate));
            bill.ComputeTotals();
            QVERIFY(test::postedOrWarned(bill));
        }
        // What the other counter's kept lists hold now.
        int keptAccounts() const { return there->state.AccountsRst.count(); }
        int keptItems() const { return there->state.ItemsRst.count(); }

        std::unique_ptr<test::OtherCounter> there;
    };

    // The party code and name a trade document saved.
    static QString savedParty(db::Db& d, qint64 tranNo)
    {
        const auto r = d.rows(QStringLiteral("SELECT PartyCode2, Text1 FROM Transactions WHERE TranNo = ?"), {tranNo});
        return r.value(u"PartyCode2").toString() + QLatin1Char(' ') + r.value(u"Text1").toString();
    }

private slots:
    // The customer another counter added: named, and his invoice saved.
    void aCustomerAddedElsewhereIsTakenByCode()
    {
        Fixture f;
        f.addAccount(FreshFoods, QStringLiteral("Fresh Foods"));
        SaleInvoice invoice(f.there->db(), f.there->state);
        invoice.newDocument();
        invoice.date = QDate(2026, 8, 10);
        invoice.setPartyCode(QString::number(FreshFoods));
        QCOMPARE(invoice.partyName(), QStringLiteral("Fresh Foods"));
        QCOMPARE(invoice.text(u"partyAddress"), QStringLiteral("Canal Road"));
        QCOMPARE(invoice.text(u"terms"), QStringLiteral("15 days"));
        QVERIFY(invoice.acceptEdit(0, ItemDocument::ItemCodeCol, QStringLiteral("K-1")));
        QVERIFY(invoice.acceptEdit(0, ItemDocument::QuantityCol, QStringLiteral("2")));
        invoice.ComputeTotals();
        QVERIFY(test::postedOrWarned(invoice));
        QCOMPARE(savedParty(f.db(), invoice.LastSavedTranNo), QStringLiteral("12001005 Fresh Foods"));
        KAVRI_VERIFY_CONSISTENT(f.book);
    }

    // The vendor another counter added: his bill is no longer refused.
    void aVendorAddedElsewhereIsTakenByCode()
    {
        Fixture f;
        f.addAccount(HillMills, QStringLiteral("Hill Mills"));
        PurchaseBill bill(f.there->db(), f.there->state);
        bill.newDocument();
        bill.date = QDate(2026, 8, 10);
        bill.setPartyCode(QString::number(HillMills));
        QCOMPARE(bill.partyName(), QStringLiteral("Hill Mills"));
        bill.edit(u"vendorInvoiceNo", QStringLiteral("HM-7"));
        QVERIFY(bill.acceptEdit(0, ItemDocument::ItemCodeCol, QStringLiteral("K-1")));
        QVERIFY(bill.acceptEdit(0, ItemDocument::QuantityCol, QStringLiteral("3")));
        bill.ComputeTotals();
        QVERIFY(test::postedOrWarned(bill));
        QCOMPARE(savedParty(f.db(), bill.LastSavedTranNo), QStringLiteral("21001005 Hill Mills"));
        KAVRI_VERIFY_CONSISTENT(f.book);
    }

    // An account another counter added: a journal line and a petty line
    // take it by its code.
    void anAccountAddedElsewhereIsTakenByCode()
    {
        Fixture f;
        f.addAccount(ShopRent, QStringLiteral("Shop Rent"));
        JournalVoucher journal(f.there->db(), f.there->state);
        journal.newDocument();
        QVERIFY(journal.lines.acceptEdit(0, DoubleEntryLines::AccCodeCol, QString::number(ShopRent)));
        QCOMPARE(journal.lines.line(0).accName, QStringLiteral("Shop Rent"));

        CashVoucher payment(f.there->db(), f.there->state, tran::CashPayment);
        payment.newDocument();
        QVERIFY(payment.acceptPettyEdit(0, PettyLines::AccCodeCol, QString::number(ShopRent)));
        QCOMPARE(payment.pettyLines.line(0).accName, QStringLiteral("Shop Rent"));
    }

    // An item another counter added: typed in any letter case it is taken
    // under its stored code, at the price the book holds; picked from a
    // list, the same.
    void anItemAddedElsewhereIsTakenByCode()
    {
        Fixture f;
        f.addItem(QStringLiteral("N-9"), QStringLiteral("Night lamp"), QStringLiteral("250"), QStringLiteral("180"));
        SaleInvoice invoice(f.there->db(), f.there->state);
        invoice.newDocument();
        QVERIFY(invoice.acceptEdit(0, ItemDocument::ItemCodeCol, QStringLiteral("n-9")));
        QCOMPARE(invoice.lines.itemCode(0), QStringLiteral("N-9"));
        QCOMPARE(invoice.lines.value(0, QStringLiteral("ItemName")).toString(), QStringLiteral("Night lamp"));
        QCOMPARE(invoice.lines.number(0, QStringLiteral("Rate")), 250.0);
        invoice.pickItem(1, QStringLiteral("N-9"));
        QCOMPARE(invoice.lines.itemCode(1), QStringLiteral("N-9"));
        QCOMPARE(invoice.lines.number(1, QStringLiteral("Rate")), 250.0);

        PurchaseBill bill(f.there->db(), f.there->state);
        bill.newDocument();
        QVERIFY(bill.acceptEdit(0, ItemDocument::ItemCodeCol, QStringLiteral("N-9")));
        QCOMPARE(bill.lines.number(0, QStringLiteral("Rate")), 180.0);

        // A code that neither the kept list nor the book holds is refused.
        QVERIFY(!invoice.acceptEdit(2, ItemDocument::ItemCodeCol, QStringLiteral("N-10")));
        QVERIFY(!invoice.acceptEdit(2, ItemDocument::ItemCodeCol, QStringLiteral("N-_")));
    }

    // An item typed with a trailing * takes the first item whose code begins
    // with the rest, also one that only the book holds.
    void aPatternFindsAnItemAddedElsewhere()
    {
        Fixture f;
        f.addItem(QStringLiteral("LAMP-2"), QStringLiteral("Desk lamp"), QStringLiteral("300"), QStringLiteral("200"));
        f.addItem(QStringLiteral("LAMP-1"), QStringLiteral("Floor lamp"), QStringLiteral("400"), QStringLiteral("250"));
        SaleInvoice invoice(f.there->db(), f.there->state);
        invoice.newDocument();
        QVERIFY(invoice.acceptEdit(0, ItemDocument::ItemCodeCol, QStringLiteral("lamp*")));
        QCOMPARE(invoice.lines.itemCode(0), QStringLiteral("LAMP-1"));
        QCOMPARE(invoice.lines.number(0, QStringLiteral("Rate")), 400.0);
        QVERIFY(!invoice.acceptEdit(1, ItemDocument::ItemCodeCol, QStringLiteral("LAMP_*")));
    }

    // The kept lists stay a cache: what the book gave is kept, and the rest
    // of the list is not read again.
    void whatTheBookGaveIsKept()
    {
        Fixture f;
        f.addAccount(FreshFoods, QStringLiteral("Fresh Foods"));
        f.addAccount(HillMills, QStringLiteral("Hill Mills"));
        f.addItem(QStringLiteral("N-9"), QStringLiteral("Night lamp"), QStringLiteral("250"), QStringLiteral("180"));
        f.addItem(QStringLiteral("N-8"), QStringLiteral("Night light"), QStringLiteral("150"), QStringLiteral("90"));
        const int accounts = f.keptAccounts(), items = f.keptItems();
        shell::AppState& there = f.there->state;

        const int account = accounts::findAccount(there, QString::number(FreshFoods));
        QVERIFY(account >= 0);
        QCOMPARE(there.AccountsRst.value(account, u"AccName").toString(), QStringLiteral("Fresh Foods"));
        QCOMPARE(f.keptAccounts(), accounts + 1); // Hill Mills not read
        QCOMPARE(accounts::findAccount(there, QString::number(FreshFoods)), account);
        QCOMPARE(f.keptAccounts(), accounts + 1);

        const int item = inventory::findItem(there, QStringLiteral("n-9"));
        QVERIFY(item >= 0);
        QCOMPARE(there.ItemsRst.value(item, u"ItemCode").toString(), QStringLiteral("N-9"));
        QCOMPARE(f.keptItems(), items + 1);
        QCOMPARE(inventory::findItem(there, QStringLiteral("N-9")), item);
        QCOMPARE(f.keptItems(), items + 1);

        // Nothing is kept for a code the book does not hold either.
        QCOMPARE(accounts::findAccount(there, QStringLiteral("12001999")), -1);
        QCOMPARE(inventory::findItem(there, QStringLiteral("N-%")), -1);
        QCOMPARE(f.keptAccounts(), accounts + 1);
        QCOMPARE(f.keptItems(), items + 1);
    }

    // A price or cost changed on this counter after the other signed in:
    // each document there proposes it as the book holds it, typed or picked.
    void theProposedRateIsTheBooks_data()
    {
        QTest::addColumn<QString>("document");
        QTest::addColumn<double>("rate");
        QTest::newRow("sale invoice") << "sale invoice" << 120.0;        // selling price
        QTest::newRow("quotation") << "quotation" << 120.0;
        QTest::newRow("purchase bill") << "purchase bill" << 90.0;       // purchase price
        QTest::newRow("add inventory") << "add inventory" << 45.0;       // cost
        QTest::newRow("transfer") << "transfer" << 90.0;                 // purchase price
        QTest::newRow("production") << "production" << 45.0;            // cost
        QTest::newRow("bill of materials") << "bill of materials" << 45.0;
    }

    void theProposedRateIsTheBooks()
    {
        QFETCH(QString, document);
        QFETCH(double, rate);
        Fixture f;
        f.db().exec(QStringLiteral("UPDATE StockLevel3 SET SellingPrice = 120, PurchasePrice = 90, ValuationCost2 = 45"
                                   " WHERE ItemCode = 'K-1'"));
        db::Db& d = f.there->db();
        shell::AppState& s = f.there->state;
        std::unique_ptr<DocumentModel> model;
        ItemLineEditor* editor = nullptr;
        if (document == u"sale invoice") {
            auto m = std::make_unique<SaleInvoice>(d, s);
            editor = m.get();
            model = std::move(m);
        } else if (document == u"quotation") {
            auto m = std::make_unique<QuotationOrder>(d, s, QuotationOrder::Kind::Quotation);
            editor = m.get();
            model = std::move(m);
        } else if (document == u"purchase bill") {
            auto m = std::make_unique<PurchaseBill>(d, s);
            editor = m.get();
            model = std::move(m);
        } else if (document == u"add inventory") {
            auto m = std::make_unique<Adjustment>(d, s, Adjustment::Kind::Add);
            editor = &m->stock;
            model = std::move(m);
        } else if (document == u"transfer") {
            auto m = std::make_unique<Transfer>(d, s);
            editor = &m->stock;
            model = std::move(m);
        } else if (document == u"production") {
            auto m = std::make_unique<Production>(d, s);
            editor = &m->components;
            model = std::move(m);
        } else {
            auto m = std::make_unique<BillOfMaterial>(d, s);
            editor = &m->components;
            model = std::move(m);
        }
        model->newDocument();
        QVERIFY(editor->acceptEdit(0, ItemDocument::ItemCodeCol, QStringLiteral("K-1"), nullptr));
        QCOMPARE(editor->itemLines().number(0, QStringLiteral("Rate")), rate);
        editor->pickItem(1, QStringLiteral("K-1"));
        QCOMPARE(editor->itemLines().number(1, QStringLiteral("Rate")), rate);
    }

    // The bill of materials opened on the other counter after a purchase
    // here: once the cost refresh its opening asks for has run, each
    // component comes at the cost the book holds, an item bought since the
    // other counter signed in too.
    void theBillOfMaterialsProposesTheCostAPurchaseLeft()
    {
        Fixture f;
        f.db().exec(QStringLiteral("UPDATE StockLevel3 SET ValuationCost2 = 7 WHERE ItemCode = 'K-1'"));
        f.there->state.reloadItems(); // the other counter keeps the cost 7
        f.addAccount(HillMills, QStringLiteral("Hill Mills"));
        f.addItem(QStringLiteral("W-3"), QStringLiteral("Wire"), QStringLiteral("20"), QStringLiteral("12"));
        f.buy(QStringLiteral("K-1"), QStringLiteral("10"), QStringLiteral("65"));
        f.buy(QStringLiteral("W-3"), QStringLiteral("100"), QStringLiteral("12"));

        BillOfMaterial recipe(f.there->db(), f.there->state);
        recipe.newDocument();
        shell::refreshWeightedCosts(f.there->db(), f.there->state.CurrentFYID, f.there->state.FYEndDate);
        QVERIFY(recipe.components.acceptEdit(0, ItemDocument::ItemCodeCol, QStringLiteral("W-3")));
        QVERIFY(recipe.components.acceptEdit(0, ItemDocument::QuantityCol, QStringLiteral("4")));
        QCOMPARE(recipe.components.lines.number(0, QStringLiteral("Rate")), 12.0);
        recipe.components.pickItem(1, QStringLiteral("K-1"));
        QCOMPARE(recipe.components.lines.number(1, QStringLiteral("Rate")), 65.0);
        QVERIFY(recipe.components.acceptEdit(1, ItemDocument::QuantityCol, QStringLiteral("0.5")));
        QCOMPARE(recipe.materialCost(), 80.5);
        QCOMPARE(recipe.total(), 80.5);
    }
};

KAVRI_GUILESS_TEST_MAIN(SharedBookTest)
#include "tst_sharedbook.moc"
