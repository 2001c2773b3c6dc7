/*
 * Drives purchase orders and inward gate passes through saving, reopening and conversion into gate
 * passes or bills, then reads the database back to check what was written. A test builds a fresh
 * book, has it fill a document, changes what the case needs, and saves by validating first and
 * posting second. The transaction number this returns is the key for the later checks on the
 * header, the stock lines and the payables. Conversion tests start from such a saved source, and
 * one of them sets the result against a document typed by hand in a second book. Tests share no
 * book, so document numbers start again at 1 in each.
 */
#include "documents/common/model/letterheadsetting.h"
#include "documents/common/model/orderlookup.h"
#include "documents/common/model/settlement.h"
#include "documents/purchase/purchasebill.h"
#include "documents/purchase_order/inwardgatepass.h"
#include "documents/purchase_order/purchaseconversions.h"
#include "documents/purchase_order/purchaseorder.h"
#include "inventory/stock.h"
#include "platform/db/db.h"
#include "support/signedinbook.h"
#include "support/sqlitecounters.h"
#include "support/writtenrows.h"

#include <QtTest>

#include <functional>

using namespace kavri;
using namespace kavri::documents;

namespace {

using test::compareWritten;
using test::writtenRows;

// Account codes of the vendors. The fixture adds accounts for Sky and Zed; CashVendor is expected
// to be in the book already, and is used where a bill must be refused because credit cannot be
// given to that account.
const qint64 Sky = 21001002;
const qint64 Zed = 21001003;
const qint64 CashVendor = 21001001;

} // namespace

// Qt Test runs the private slots, and a slot whose name ends in _data supplies the rows for the
// slot of the same name, which then runs once per row. An Outcome is set when something was
// refused and unset on success, so QVERIFY(!d.post()) reads as "the post went through". The
// helpers stand outside the slots section so that they are not run as tests.
class PurchaseOrdersTest : public QObject {
    Q_OBJECT

    // A book with two items bought at their purchase prices, the vendors Sky
    // Suppliers and Zed Traders, job 7 "Fitting", the employee Aslam and a
    // second store, the shared lists loaded; purchase bills count in stock.
    struct Fixture : test::SignedInBook {
        Fixture()
        {
            // The 100 and 50 given here differ from the purchase prices set below, so a test can
            // tell which price a purchase document took.
            test::addItem(db(), QStringLiteral("A-1"), QStringLiteral("Anchor bolt"), 100);
            test::addItem(db(), QStringLiteral("B-2"), QStringLiteral("Bracket"), 50, QStringLiteral("Doz"));
            // The rate of the A-1 line is left untyped in lines(), so its amount of 2 x 80 = 160
            // holds only if the purchase price is picked up; taking the 100 above would give 200
            // and break the totals the tests expect.
            db().exec(QStringLiteral("UPDATE StockLevel3 SET PurchasePrice = 80 WHERE ItemCode = 'A-1'"));
            db().exec(QStringLiteral("UPDATE StockLevel3 SET PurchasePrice = 40 WHERE ItemCode = 'B-2'"));
            test::addParty(db(), Sky, QStringLiteral("Sky Suppliers"));
            test::addParty(db(), Zed, QStringLiteral("Zed Traders"));
            db().insert(QStringLiteral("Employees"), {QStringLiteral("EmpName"), QStringLiteral("Status")},
                        {QStringLiteral("Aslam"), 0}, QStringLiteral("EmpID"));
            db().insert(QStringLiteral("Jobs"), {QStringLiteral("JobNo"), QStringLiteral("JobDesc"), QStringLiteral("Status")},
                        {7, QStringLiteral("Fitting"), 0}, QStringLiteral("JobID"));
            db().insert(QStringLiteral("StockLocation"), {QStringLiteral("LocationName"), QStringLiteral("Description")},
                        {QStringLiteral("Yard"), QStringLiteral("Second store")}, QStringLiteral("LocationID"));
            // The lists are loaded after the inserts, so that the employee, the job and the second
            // store can be found by the texts the documents are given.
            reloadLists();
            // A flag of 0 makes that kind of document count in stock and 1 keeps it out. The two
            // are set opposite to each other, because goods counted by the gate pass and again by
            // its bill would come in twice.
            state.InvLedgerPurchase = 0;
            state.InvLedgerIGP = 1;
        }
        // Anchor bolt 2 x 80 with 10% off, a blank line, Bracket 3 x 40.25
        // packed in a carton: 280.75 gross, 264.75 net of the discount.
        static void lines(ItemDocument& d)
        {
            // Gross is 2 x 80 = 160 plus 3 x 40.25 = 120.75, so 280.75; the discount takes 16 off
            // the first line and leaves 264.75. The blank row 1 and the lower-case item code are
            // deliberate: tests expect the gap to close on saving and the code to be stored as
            // B-2. A QVERIFY that fails in here returns from this helper alone, so the calling
            // test runs on although it is already marked as failed.
            QVERIFY(d.acceptEdit(0, ItemDocument::ItemCodeCol, QStringLiteral("A-1")));
            QVERIFY(d.acceptEdit(0, ItemDocument::QuantityCol, QStringLiteral("2")));
            QVERIFY(d.acceptEdit(0, ItemDocument::DiscRateCol, QStringLiteral("10")));
            QVERIFY(d.acceptEdit(2, ItemDocument::ItemCodeCol, QStringLiteral("b-2")));
            QVERIFY(d.acceptEdit(2, ItemDocument::QuantityCol, QStringLiteral("3")));
            QVERIFY(d.acceptEdit(2, ItemDocument::RateCol, QStringLiteral("40.25")));
            QVERIFY(d.acceptEdit(2, ItemDocument::PackingCol, QStringLiteral("1 carton")));
        }
        // The vendor with an address of this document only, and the remarks.
        static void vendor(DocumentModel& d)
        {
            // Called after the party code is set, because setting the code fills the vendor's
            // details from the account. The address typed here is expected to stand in the saved
            // document in place of the account's own.
            d.edit(u"partyAddress", QStringLiteral("Gate 2, Main Boulevard"));
            d.edit(u"remarks", QStringLiteral("Urgent"));
        }
        // Gives back an order that is filled but not saved, so a test can cancel it, change its
        // date or break a field before calling save(). The date lies inside the financial year the
        // tests work with, which runs from 1 July 2026 to 30 June 2027.
        std::unique_ptr<PurchaseOrder> startOrder(qint64 code = Sky)
        {
            auto d = std::make_unique<PurchaseOrder>(db(), state);
            d->newDocument();
            d->date = QDate(2026, 8, 10);
            d->setPartyCode(QString::number(code));
            vendor(*d);
            d->edit(u"deliveryDate", QStringLiteral("20-08-2026"));
            d->edit(u"conditions", QStringLiteral("Delivery at our store."));
            d->edit(u"job", QStringLiteral("7 (Fitting)"));
            d->edit(u"employee", QStringLiteral("Aslam"));
            lines(*d);
            return d;
        }
        // The store defaults to the second one, not the book's default, so a test can tell that
        // the chosen store was saved and not the fallback. The order number is plain text that
        // matches no saved order, and its date is typed and not looked up.
        std::unique_ptr<InwardGatePass> startGatePass(qint64 code = Sky, const QString& location = QStringLiteral("Yard"))
        {
            auto d = std::make_unique<InwardGatePass>(db(), state);
            d->newDocument();
            d->date = QDate(2026, 8, 12);
            d->setPartyCode(QString::number(code));
            vendor(*d);
            d->edit(u"orderNo", QStringLiteral("PO-12"));
            d->edit(u"orderDate", QStringLiteral("01-08-2026"));
            d->edit(u"challanNo", QStringLiteral("DC-5"));
            d->edit(u"challanDate", QStringLiteral("11-08-2026"));
            d->edit(u"supplyTime", QStringLiteral("10:30:00"));
            d->edit(u"vehicle", QStringLiteral("LEA-1234"));
            d->edit(u"driver", QStringLiteral("Karim"));
            d->edit(u"job", QStringLiteral("7 (Fitting)"));
            d->edit(u"location", location);
            lines(*d);
            return d;
        }
        // Validates before posting and returns the new transaction number, or 0 when either step
        // refuses. The reason goes to the test log, since a caller checking for a number above 0
        // would otherwise show only that the save failed.
        qint64 save(DocumentModel& d)
        {
            if (Outcome o = d.validate()) {
                qWarning("refused: %s", qPrintable(o->text));
                return 0;
            }
            if (Outcome o = d.post()) {
                qWarning("not posted: %s", qPrintable(o->text));
                return 0;
            }
            return d.LastSavedTranNo;
        }
        // The document is a temporary that lives until save() has returned, so only its number is
        // left. Tests that need the object afterwards hold the result of startOrder() themselves.
        qint64 savedOrder(qint64 code = Sky) { return save(*startOrder(code)); }
        qint64 savedGatePass(qint64 code = Sky) { return save(*startGatePass(code)); }
        // Any type other than a purchase order gives a gate pass, so a test with a further type
        // needs a branch of its own here.
        qint64 saved(int type) { return type == tran::PurchaseOrder ? savedOrder() : savedGatePass(); }
        // The vendor's invoice number is the one the window asks for a bill.
        Outcome convert(int source, qint64 tranNo, int target, ConvertedDocument* made = nullptr,
                        const QString& vendorInvoiceNo = QStringLiteral("INV-77"))
        {
            // Takes the result when the caller passed no place for it, so the conversion gets a
            // valid target either way. The Outcome is returned as it came, and the caller decides
            // whether a refusal is what it expects.
            ConvertedDocument ignored;
            return convertPurchaseDocument(db(), state, source, tranNo, target, made ? made : &ignored,
                                           vendorInvoiceNo);
        }
        db::RowSet header(qint64 t) { return db().rows(QStringLiteral("SELECT * FROM Transactions WHERE TranNo = ?"), {t}); }
        // Counts cancelled documents too, since the type is the sole condition. Tests use it to
        // show that a refused conversion added no header.
        int count(int type) { return db().scalar(QStringLiteral("SELECT COUNT(*) FROM Transactions WHERE TranType = ?"), {type}).toInt(); }
        int rowsOf(const QString& table, qint64 t)
        {
            // A table name cannot be bound as a parameter, so it is put into the text of the
            // statement; the number is bound as usual. Callers pass fixed table names.
            return db().scalar(QStringLiteral("SELECT COUNT(*) FROM %1 WHERE TranNo = ?").arg(table), {t}).toInt();
        }
        double stockOf(const QString& item)
        {
            // An item without a stock figure for the year reads as 0.0, the same as one whose
            // balance is nil. A test that must show a line was written therefore looks at
            // StockFlow as well.
            const auto s = inventory::itemYearStock(db(), state.CurrentFYID, item);
            return s ? s->balance : 0.0;
        }
    };

    // The document a person types in the target's own window, today, from
    // the source's papers: what a conversion must have written.
    static qint64 typedTarget(Fixture& f, int source, int target, const QString& supplyTime)
    {
        const QDate today = kavri::today();
        const bool fromOrder = source == tran::PurchaseOrder;
        // Fills the fields that the gate pass and the bill have in common. From an order, the
        // order's own number 1 and its date of 10 August become the order reference and the goods
        // go to the main store, as the order names no other; from a gate pass, the reference and
        // the store it already carries are handed on.
        const auto papers = [&](ItemDocument& d) {
            d.newDocument();
            d.date = today;
            d.edit(u"partyCode", QString::number(Sky));
            Fixture::vendor(d);
            d.edit(u"orderNo", fromOrder ? QStringLiteral("1") : QStringLiteral("PO-12"));
            d.edit(u"orderDate", fromOrder ? orderDateText(QDate(2026, 8, 10)) : QStringLiteral("01-08-2026"));
            d.edit(u"job", QStringLiteral("7 (Fitting)"));
            d.edit(u"location", fromOrder ? QStringLiteral("Main Store") : QStringLiteral("Yard"));
            Fixture::lines(d);
        };
        if (target == tran::InwardGatePass) {
            InwardGatePass gatePass(f.db(), f.state);
            papers(gatePass);
            // The time comes from the caller, who reads it off the converted gate pass. It cannot
            // be worked out here, and any other value would make the two sets of rows differ.
            gatePass.edit(u"supplyTime", supplyTime);
            return f.save(gatePass);
        }
        PurchaseBill bill(f.db(), f.state);
        papers(bill);
        // An order carries an employee on to its bill. A gate pass saves none, so a bill typed
        // from one leaves the field alone.
        if (fromOrder)
            bill.edit(u"employee", QStringLiteral("Aslam"));
        // The same number that convert() passes by default; the two must be changed together or
        // the rows compared will no longer match.
        bill.edit(u"vendorInvoiceNo", QStringLiteral("INV-77"));
        bill.ComputeTotals();
        return f.save(bill);
    }

private slots:
    // What a save writes -----------------------------------------------------------------------

    // An order moves no stock and posts nothing, whatever the stock-movement
    // setting; its total is the sum of the line amounts to the cent.
    void orderPostings_data()
    {
        // The two rows swap which document counts in stock, while the checks are the same for
        // both: an order must not react to either setting.
        QTest::addColumn<int>("purchaseFlag");
        QTest::addColumn<int>("gatePassFlag");
        QTest::newRow("bills count") << 0 << 1;
        QTest::newRow("gate passes count") << 1 << 0;
    }

    void orderPostings()
    {
        QFETCH(int, purchaseFlag);
        QFETCH(int, gatePassFlag);
        Fixture f;
        f.state.InvLedgerPurchase = purchaseFlag;
        f.state.InvLedgerIGP = gatePassFlag;
        const qint64 t = f.savedOrder();
        QVERIFY(t > 0);
        const auto h = f.header(t);
        QCOMPARE(h.value(u"TranType").toInt(), tran::PurchaseOrder);
        QCOMPARE(h.value(u"DocNo").toInt(), 1);
        // The header is marked as not counting in stock in both rows, including the one where gate
        // passes count. This mark is what keeps the order's lines out of the balance.
        QCOMPARE(h.value(u"InvLedger").toInt(), 1);
        // An order has the vendor in both party columns. A bill differs: there PartyCode holds
        // another account and the vendor stands in PartyCode2 alone.
        QCOMPARE(h.value(u"PartyCode").toLongLong(), Sky);
        QCOMPARE(h.value(u"PartyCode2").toLongLong(), Sky);
        QCOMPARE(h.value(u"Text1").toString(), QStringLiteral("Sky Suppliers"));
        QCOMPARE(h.value(u"Text2").toString(), QStringLiteral("Gate 2, Main Boulevard"));
        QCOMPARE(h.value(u"Nature").toString(), QStringLiteral("30 days"));
        QCOMPARE(h.value(u"D1Date").toString(), QStringLiteral("20-08-2026"));
        QCOMPARE(h.value(u"Text8").toString(), QStringLiteral("Delivery at our store."));
        // This is the gross figure, 160 + 120.75. The 10% discount on the first line is not taken
        // off, and the amount in words below follows the same figure.
        QCOMPARE(h.value(u"TrAmount").toDouble(), 280.75);
        QCOMPARE(h.value(u"WordsAmt").toString(), QStringLiteral("two hundred eighty and 75/100 only."));
        // The order was given no store, so the header and its lines fall back to the default
        // location.
        QCOMPARE(h.value(u"LocationFrom").toInt(), f.state.DefaultLocationID);
        QVERIFY(h.value(u"EmpID").toInt() > 0);
        QVERIFY(h.value(u"JobIDFrom").toInt() > 0);
        QCOMPARE(h.value(u"JobIDTo"), h.value(u"JobIDFrom"));
        QCOMPARE(f.rowsOf(QStringLiteral("SubTransactions"), t), 0);
        QCOMPARE(f.rowsOf(QStringLiteral("AgingCr"), t), 0);
        const auto lines = f.db().rows(
            QStringLiteral("SELECT Serial, ItemCode, StockIn, StockOut, LocationID FROM StockFlow WHERE TranNo = ? ORDER BY Serial"),
            {t});
        // Three rows were in use on screen, the middle one blank, and two are stored. The bracket
        // typed in row 2, counting from 0, becomes Serial 2 and not 3.
        QCOMPARE(lines.count(), 2);
        QCOMPARE(lines.value(1, u"Serial").toInt(), 2);
        QCOMPARE(lines.value(1, u"ItemCode").toString(), QStringLiteral("B-2"));
        // The quantity is written as stock coming in even though the order does not count. A sum
        // over StockFlow that ignores the header's InvLedger would therefore take ordered goods
        // for received ones, which the stock check at the end rules out.
        QCOMPARE(lines.value(1, u"StockIn").toDouble(), 3.0);
        QVERIFY(lines.value(1, u"StockOut").toDouble() == 0.0);
        QCOMPARE(lines.value(1, u"LocationID").toInt(), f.state.DefaultLocationID);
        QCOMPARE(f.stockOf(QStringLiteral("A-1")), 0.0);
    }

    // The gate pass's lines come into stock only when gate passes are the
    // counting document; a cancelled one never. Its total is the gross sum
    // rounded to a whole number, halves to the even one.
    void gatePassPostings_data()
    {
        // The last row is the telling one: its flag of 0 would bring 2 into stock, and the
        // cancellation must keep the balance at 0.
        QTest::addColumn<int>("flag");
        QTest::addColumn<bool>("cancelled");
        QTest::addColumn<double>("stock");
        QTest::newRow("gate passes count") << 0 << false << 2.0;
        QTest::newRow("bills count") << 1 << false << 0.0;
        QTest::newRow("cancelled") << 0 << true << 0.0;
    }

    void gatePassPostings()
    {
        QFETCH(int, flag);
        QFETCH(bool, cancelled);
        QFETCH(double, stock);
        Fixture f;
        f.state.InvLedgerIGP = flag;
        auto d = f.startGatePass();
        // Set before the save, so the document is posted as cancelled from the start and not
        // cancelled afterwards.
        d->cancelled = cancelled;
        const qint64 t = f.save(*d);
        QVERIFY(t > 0);
        const auto h = f.header(t);
        QCOMPARE(h.value(u"TranType").toInt(), tran::InwardGatePass);
        // The header keeps the setting in force at the save, for a cancelled gate pass too. With
        // flag 0 and Cancel 1 the stock is still 0, so both columns have to be looked at to know
        // whether a line counts.
        QCOMPARE(h.value(u"InvLedger").toInt(), flag);
        QCOMPARE(h.value(u"Cancel").toInt(), cancelled ? 1 : 0);
        // D1 and D1Date hold the vendor's challan here and D2 and D2Date the order. In an order's
        // header D1Date is the delivery date, so these columns can be read only together with
        // TranType.
        QCOMPARE(h.value(u"D1").toString(), QStringLiteral("DC-5"));
        QCOMPARE(h.value(u"D1Date").toString(), QStringLiteral("11-08-2026"));
        QCOMPARE(h.value(u"D2").toString(), QStringLiteral("PO-12"));
        QCOMPARE(h.value(u"D2Date").toString(), QStringLiteral("01-08-2026"));
        QCOMPARE(h.value(u"Text6").toString(), QStringLiteral("10:30:00"));
        QCOMPARE(h.value(u"Text7").toString(), QStringLiteral("LEA-1234"));
        QCOMPARE(h.value(u"Text8").toString(), QStringLiteral("Karim"));
        QCOMPARE(h.value(u"EmpID").toInt(), 0);
        QCOMPARE(h.value(u"TrAmount").toDouble(), 281.0); // 280.75
        // The words are made from the rounded total of 281, not from the exact 280.75.
        QCOMPARE(h.value(u"WordsAmt").toString(), QStringLiteral("two hundred eighty-one and 00/100 only."));
        // The store was named by text, and its number was given out when the fixture inserted it.
        // The test therefore checks that it is not the default one and uses the stored number for
        // the checks that follow.
        const qint64 yard = h.value(u"LocationFrom").toLongLong();
        QVERIFY(yard != f.state.DefaultLocationID);
        QCOMPARE(h.value(u"LocationTo").toLongLong(), yard);
        QCOMPARE(f.rowsOf(QStringLiteral("SubTransactions"), t), 0);
        QCOMPARE(f.rowsOf(QStringLiteral("AgingCr"), t), 0);
        // Both lines must carry the header's store; a line left at the default location would
        // bring the count down to 1.
        QCOMPARE(f.db().scalar(QStringLiteral("SELECT COUNT(*) FROM StockFlow WHERE TranNo = ? AND LocationID = ?"), {t, yard}).toInt(), 2);
        QCOMPARE(f.stockOf(QStringLiteral("A-1")), stock);
    }

    // The totals of each type from the lines' amounts: the order to the
    // cent, the gate pass rounded to a whole number; a discount lowers
    // neither.
    void totals_data()
    {
        // Quantities are 1, so the total is the sum of the two rates. 10.25 + 10.25 = 20.5 goes
        // down to 20, where rounding halves up would give 21; 0.5 + 3 = 3.5 goes up to 4, which
        // rules out cutting off the fraction. 3.33 + 3.33 = 6.66 is no half and becomes 7.
        QTest::addColumn<QString>("firstRate");
        QTest::addColumn<QString>("secondRate");
        QTest::addColumn<double>("orderTotal");
        QTest::addColumn<double>("gatePassTotal");
        QTest::newRow("halves to the even") << "10.25" << "10.25" << 20.5 << 20.0;
        QTest::newRow("up to the even") << "0.5" << "3" << 3.5 << 4.0;
        QTest::newRow("cents") << "3.33" << "3.33" << 6.66 << 7.0;
    }

    void totals()
    {
        QFETCH(QString, firstRate);
        QFETCH(QString, secondRate);
        QFETCH(double, orderTotal);
        QFETCH(double, gatePassTotal);
        Fixture f;
        PurchaseOrder order(f.db(), f.state);
        InwardGatePass gatePass(f.db(), f.state);
        // Both documents get the same edits through their common base. The casts are needed
        // because the elements of a braced list in a loop must have one type.
        for (ItemDocument* d : {static_cast<ItemDocument*>(&order), static_cast<ItemDocument*>(&gatePass)}) {
            d->newDocument();
            QVERIFY(d->acceptEdit(0, ItemDocument::ItemCodeCol, QStringLiteral("A-1")));
            QVERIFY(d->acceptEdit(0, ItemDocument::QuantityCol, QStringLiteral("1")));
            QVERIFY(d->acceptEdit(0, ItemDocument::RateCol, firstRate));
            // Half off the first line would bring the first case from 20.5 down to 15.375, so a
            // total that took the discount into account could not pass.
            QVERIFY(d->acceptEdit(0, ItemDocument::DiscRateCol, QStringLiteral("50")));
            QVERIFY(d->acceptEdit(1, ItemDocument::ItemCodeCol, QStringLiteral("B-2")));
            QVERIFY(d->acceptEdit(1, ItemDocument::QuantityCol, QStringLiteral("1")));
            QVERIFY(d->acceptEdit(1, ItemDocument::RateCol, secondRate));
        }
        QCOMPARE(order.total(), orderTotal);
        QCOMPARE(gatePass.total(), gatePassTotal);
        // Changed after the documents were made, so the currency has to be read when the words are
        // shown. It is put in front for display only, and the text kept in the document stays
        // without it.
        f.state.CurrencyName = QStringLiteral("Rupees");
        QCOMPARE(order.wordsShown(), QStringLiteral("Rupees ") + order.text(u"words"));
        // Starting anew on the same object must bring the total and the words back to zero, with
        // nothing left from the lines before.
        order.newDocument();
        QCOMPARE(order.total(), 0.0);
        QCOMPARE(order.text(u"words"), QStringLiteral("zero and 00/100 only."));
    }

    // The save's checks, in their order: a document with every fault is
    // refused for the first, then for the next once the first is mended.
    void checksInOrder_data()
    {
        QTest::addColumn<int>("type");
        QTest::newRow("purchase order") << tran::PurchaseOrder;
        QTest::newRow("inward gate pass") << tran::InwardGatePass;
    }

    void checksInOrder()
    {
        QFETCH(int, type);
        Fixture f;
        QVERIFY(f.saved(type) > 0); // number 1 is taken
        const bool order = type == tran::PurchaseOrder;
        std::unique_ptr<ItemDocument> d;
        if (order)
            d = f.startOrder();
        else
            d = f.startGatePass();
        // The faults are put in together, so each message below also shows that its check comes
        // before those for the faults still standing. The number is taken and the date is one day
        // before the year starts.
        d->docNo = QStringLiteral("1");
        d->date = QDate(2026, 6, 30);
        d->edit(u"partyCode", QStringLiteral("99999999"));
        d->edit(u"job", QStringLiteral("99 (None)"));
        if (order)
            d->edit(u"employee", QStringLiteral("Nobody"));
        else
            d->edit(u"location", QStringLiteral("Nowhere"));
        // The entry is accepted, because the limit is checked at the save and not while typing.
        // The line comes to nearly 10,000,000,000,000,000, far above the limit named in the last
        // message.
        QVERIFY(d->acceptEdit(0, ItemDocument::QuantityCol, QStringLiteral("99999999")));
        QVERIFY(d->acceptEdit(0, ItemDocument::RateCol, QStringLiteral("99999999")));
        using Mend = std::function<void()>;
        // Each step pairs the refusal expected now with the change that clears it. Two changes
        // bring in a later fault on purpose: "x2" is free but not numeric, which shows only after
        // both date checks have passed, and 1 July 2027 cures a date too early by making it too
        // late. Reordering the steps therefore means rethinking the changes too.
        QList<std::pair<QString, Mend>> steps = {
            {"This Serial No. already exists. Saving this would create duplicate values.", [&] { d->docNo = "x2"; }},
            {"Transaction date cannot be before starting date of financial year.", [&] { d->date = QDate(2027, 7, 1); }},
            {"Transaction date cannot be after ending date of financial year.", [&] { d->date = QDate(2026, 8, 10); }},
            {"Serial number must be a numeric figure.", [&] { d->docNo = "2"; }},
            {"Select a correct vendor.", [&] { d->edit(u"partyCode", QString::number(Zed)); }},
            {"Select a correct job or leave it blank if you do not want to save a job reference.",
             [&] { d->edit(u"job", QString()); }},
        };
        // At this point in the order the two types differ: a purchase order checks its employee, a
        // gate pass its store. The employee may be left blank, while the store must be a real one.
        if (order)
            steps.append({"Select a correct employee or leave it blank if you do not want to save an employee reference.",
                          [&] { d->edit(u"employee", QString()); }});
        else
            steps.append({"Select a correct location of inventory.", [&] { d->edit(u"location", QStringLiteral("Main Store")); }});
        // The size of the amounts is checked last. Bringing the quantity down to 2 is enough, as 2
        // x 99,999,999 is 199,999,998 and within the limit, so the large rate can stay.
        steps.append({QStringLiteral("An amount of this %1 is too large. Amounts cannot be greater than "
                                     "99,999,999,999.99.").arg(documentType(type).noun),
                      [&] { QVERIFY(d->acceptEdit(0, ItemDocument::QuantityCol, QStringLiteral("2"))); }});
        for (const auto& [message, mend] : steps) {
            // One validation reports one fault, the first it meets, so the loop validates again
            // after each change.
            const Outcome o = d->validate();
            QVERIFY2(o, qPrintable(QStringLiteral("saved instead of: ") + message));
            QCOMPARE(o->title, QStringLiteral("Cannot Save"));
            QCOMPARE(o->text, message);
            mend();
        }
        // With the last fault gone the same object validates and posts. The count of 2 is the
        // document saved at the start and this one.
        QVERIFY(!d->validate());
        QVERIFY(!d->post());
        QCOMPARE(f.count(type), 2);
        // A blank job, employee and order save as 0 on the header and the lines.
        const auto h = f.header(d->LastSavedTranNo);
        QCOMPARE(h.value(u"JobIDFrom").toInt(), 0);
        QCOMPARE(h.value(u"EmpID").toInt(), 0);
        QCOMPARE(f.db().scalar(QStringLiteral("SELECT MAX(JobID) FROM StockFlow WHERE TranNo = ?"), {d->LastSavedTranNo}).toInt(), 0);
    }

    // A document saved again keeps the references only a conversion writes
    // and its first user and time; its lines are numbered again.
    void savedAgain_data()
    {
        // Both types are given the same two references below, and the expectations part at Text10:
        // an order can go into two kinds of document and keeps both, whereas a gate pass goes into
        // a bill alone and keeps that one in Text9.
        QTest::addColumn<int>("type");
        QTest::addColumn<QStringList>("kept"); // Text9, Text10 afterwards
        QTest::newRow("purchase order") << tran::PurchaseOrder << QStringList{"I.G.P. No. 4", "Purchase No. 5"};
        QTest::newRow("inward gate pass") << tran::InwardGatePass << QStringList{"I.G.P. No. 4", ""};
    }

    void savedAgain()
    {
        QFETCH(int, type);
        QFETCH(QStringList, kept);
        Fixture f;
        const qint64 t = f.saved(type);
        // Written straight to the header, because no edit of the document sets these references.
        // The fixed times make a kept TimeAdded tell apart from one stamped by the second save.
        f.db().exec(QStringLiteral("UPDATE Transactions SET Text9 = 'I.G.P. No. 4', Text10 = 'Purchase No. 5', "
                                   "TimeAdded = '2026-08-10 09:00:00', TimeEdited = '2026-08-10 09:00:00' WHERE TranNo = ?"),
                    {t});
        // A new object is opened from the database, so whatever survives the save must have been
        // read from the stored row and not remembered from the first save.
        std::unique_ptr<ItemDocument> d;
        if (type == tran::PurchaseOrder)
            d = std::make_unique<PurchaseOrder>(f.db(), f.state);
        else
            d = std::make_unique<InwardGatePass>(f.db(), f.state);
        QVERIFY(!d->open(t));
        d->edit(u"remarks", QStringLiteral("Second thoughts"));
        // Takes away the anchor bolt, leaving the bracket that was saved as Serial 2. It must come
        // back as Serial 1, in a single row, so the old lines have to be replaced and not added
        // to.
        d->removeLine(0);
        // A second user is needed to tell the columns apart: UserAdded must stay 1 while
        // UserEdited becomes 2.
        f.db().insert(QStringLiteral("Users"), {QStringLiteral("UserID"), QStringLiteral("UserName")},
                      {2, QStringLiteral("Clerk")});
        f.state.CurrentUserID = 2;
        QVERIFY(!d->validate());
        QVERIFY(!d->post());
        const auto h = f.header(t);
        QCOMPARE(h.value(u"Text9").toString(), kept[0]);
        QCOMPARE(h.value(u"Text10").toString(), kept[1]);
        QCOMPARE(h.value(u"desc").toString(), QStringLiteral("Second thoughts"));
        QCOMPARE(h.value(u"UserAdded").toInt(), 1);
        QCOMPARE(h.value(u"TimeAdded").toString(), QStringLiteral("2026-08-10 09:00:00"));
        QCOMPARE(h.value(u"UserEdited").toInt(), 2);
        const auto lines = f.db().rows(QStringLiteral("SELECT Serial, ItemCode FROM StockFlow WHERE TranNo = ?"), {t});
        QCOMPARE(lines.count(), 1);
        QCOMPARE(lines.value(u"Serial").toInt(), 1);
        QCOMPARE(lines.value(u"ItemCode").toString(), QStringLiteral("B-2"));
        // Opened again, the document shows where it went.
        QVERIFY(!d->open(t));
        // Text9 is shown under a different name by each type: as the gate pass made from an order,
        // and as the bill made from a gate pass.
        QCOMPARE(d->text(type == tran::PurchaseOrder ? u"gatePassRef" : u"billRef"), kept[0]);
    }

    // The vendor's details come from his account, his balance of the year
    // beside them; a code of no account empties them.
    void vendorLookup()
    {
        Fixture f;
        PurchaseOrder d(f.db(), f.state);
        d.newDocument();
        d.setPartyCode(QString::number(Zed));
        QCOMPARE(d.text(u"partyName"), QStringLiteral("Zed Traders"));
        QCOMPARE(d.text(u"partyTel"), QStringLiteral("042-111"));
        QCOMPARE(d.text(u"terms"), QStringLiteral("30 days"));
        // The vendor has no postings in this book, so the balance is shown as a formatted zero.
        QCOMPARE(d.partyBalanceShown, QStringLiteral("0.00"));
        // Tried on the same document, so that details left over from the first vendor would be
        // noticed.
        d.setPartyCode(QStringLiteral("99999999"));
        QCOMPARE(d.text(u"partyName"), QString());
        QCOMPARE(d.text(u"terms"), QString());
        // Without a code the balance still reads as zero and is not left blank.
        d.setPartyCode(QString());
        QCOMPARE(d.partyBalanceShown, QStringLiteral("0.00"));
    }

    // The gate pass takes the date of our order by its number: an order of
    // the year, not cancelled; anything else leaves the date as it was.
    void orderDateLookup_data()
    {
        // The last row starts with a digit that names a saved order. The text must be taken as a
        // whole and found not to be a number, since reading just the leading 1 would find order 1.
        QTest::addColumn<QString>("typed");
        QTest::addColumn<bool>("found");
        QTest::newRow("saved order") << "1" << true;
        QTest::newRow("cancelled order") << "2" << false;
        QTest::newRow("no such order") << "3" << false;
        QTest::newRow("not a number") << "1 or 1=1" << false;
    }

    void orderDateLookup()
    {
        QFETCH(QString, typed);
        QFETCH(bool, found);
        Fixture f;
        QVERIFY(f.savedOrder() > 0);
        // This becomes order number 2. Its date differs from that of order 1, so a lookup that
        // wrongly accepted it would put a different date in the field.
        auto cancelled = f.startOrder();
        cancelled->cancelled = true;
        cancelled->date = QDate(2026, 9, 1);
        QVERIFY(f.save(*cancelled) > 0);
        InwardGatePass d(f.db(), f.state);
        d.newDocument();
        // A text that is no date at all, so the field can hold it afterwards only if the lookup
        // left it alone.
        d.edit(u"orderDate", QStringLiteral("as typed"));
        d.edit(u"orderNo", typed);
        QCOMPARE(d.lookUpOrderDate(), found);
        QCOMPARE(d.text(u"orderDate"), found ? orderDateText(QDate(2026, 8, 10)) : QStringLiteral("as typed"));
    }

    // A new order starts with the business's default conditions; the ones
    // shown become the default.
    void defaultConditions()
    {
        Fixture f;
        PurchaseOrder d(f.db(), f.state);
        d.newDocument();
        d.edit(u"conditions", QStringLiteral("Goods are inspected on arrival.\nPayment after 30 days."));
        // Saves the conditions as they stand in the document, without the order itself being
        // posted.
        QVERIFY(!d.saveDefaultConditions());
        // Changed on the screen but not saved as the default, so the next new order shows whether
        // the text comes from the database or is left from the last edit. The stored text has two
        // lines, and the break must survive.
        d.edit(u"conditions", QStringLiteral("changed"));
        d.newDocument();
        QCOMPARE(d.text(u"conditions"), QStringLiteral("Goods are inspected on arrival.\nPayment after 30 days."));
        QCOMPARE(PurchaseOrder::defaultConditions(f.db()), d.text(u"conditions"));
    }

    // The print setting: the margin must be a number from 300 to 4000;
    // format 2 takes the margin, format 1 leaves the margin in use.
    void printSetting_data()
    {
        // Both ends of the range are allowed: 300 and 4000 pass and 299 does not. The margin is
        // checked even when no letterhead is chosen, as the last row shows, and a text that is no
        // number has a message of its own.
        QTest::addColumn<bool>("letterhead");
        QTest::addColumn<QString>("margin");
        QTest::addColumn<QString>("refusal");
        QTest::newRow("letterhead") << true << "4000" << "";
        QTest::newRow("header") << false << "300" << "";
        QTest::newRow("below") << true << "299" << "Please enter a value between 300 and 4000";
        QTest::newRow("not a number") << false << "abc" << "Please enter a numeric value between 300 and 4000";
    }

    void printSetting()
    {
        QFETCH(bool, letterhead);
        QFETCH(QString, margin);
        QFETCH(QString, refusal);
        Fixture f;
        // The starting values differ from the margins tried, so a margin that was taken over can
        // be told from one left in use.
        f.state.POFormat = 1;
        f.state.POTopMargin = 1000;
        const Outcome o = saveLetterheadSetting(f.db(), f.state, purchaseOrderLetterhead(), letterhead, margin);
        QCOMPARE(o ? o->text : QString(), refusal);
        // A refused setting must leave the format in use as it was, and nothing further is read
        // for such a row.
        if (o) {
            QCOMPARE(f.state.POFormat, 1);
            return;
        }
        // What is stored and what is in use can differ. For the row with 300 and no letterhead,
        // 300 is stored as the margin while the session goes on with 1000, because format 1 does
        // not take it.
        const LetterheadChoice stored = loadLetterheadSetting(f.db(), purchaseOrderLetterhead());
        QCOMPARE(stored.ownLetterhead, letterhead);
        QCOMPARE(stored.margin, margin);
        QCOMPARE(f.state.POFormat, letterhead ? 2 : 1);
        QCOMPARE(f.state.POTopMargin, letterhead ? margin.toInt() : 1000);
    }

    // Conversions ------------------------------------------------------------------------------

    void conversionIsTheDocumentTyped_data()
    {
        // The reference column is where the source's header names the document made from it. An
        // order has one column for each kind, a gate pass uses Text9 for its bill.
        QTest::addColumn<int>("source");
        QTest::addColumn<int>("target");
        QTest::addColumn<QString>("reference");
        QTest::newRow("order into gate pass") << tran::PurchaseOrder << tran::InwardGatePass << "Text9";
        QTest::newRow("order into bill") << tran::PurchaseOrder << tran::PurchaseBill << "Text10";
        QTest::newRow("gate pass into bill") << tran::InwardGatePass << tran::PurchaseBill << "Text9";
    }

    // The rows a conversion writes are those of the document a person types
    // from the same papers, and the source names it.
    void conversionIsTheDocumentTyped()
    {
        QFETCH(int, source);
        QFETCH(int, target);
        QFETCH(QString, reference);
        Fixture f;
        const qint64 from = f.saved(source);
        QVERIFY(from > 0);
        ConvertedDocument made;
        const Outcome o = f.convert(source, from, target, &made);
        QVERIFY2(!o, o ? qPrintable(o->text) : "");
        QCOMPARE(made.tranType, target);
        QCOMPARE(made.docNo, QStringLiteral("1"));
        const QString label = target == tran::PurchaseBill ? QStringLiteral("Purchase No. ") : QStringLiteral("I.G.P. No. ");
        QCOMPARE(f.header(from).value(reference).toString(), label + QStringLiteral("1"));
        // Read from the converted document to be typed into the other one. A bill takes no supply
        // time, so typedTarget() leaves the value unused for that target.
        const QString supplyTime = f.header(made.tranNo).value(u"Text6").toString();
        // A second book, so that the source and the document typed from it get the same numbers as
        // in the first. The source has to be saved here too, or the two books would not be in the
        // same state when the target is written.
        Fixture typedBook;
        if (source == tran::InwardGatePass)
            QVERIFY(typedBook.savedGatePass() > 0);
        else
            QVERIFY(typedBook.savedOrder() > 0);
        const qint64 byHand = typedTarget(typedBook, source, target, supplyTime);
        QVERIFY(byHand > 0);
        // Sets the rows of the two documents side by side. A field added to a conversion or to one
        // of the windows has to be filled in on both sides, here through typedTarget(), or this
        // comparison fails.
        compareWritten(writtenRows(f.db(), made.tranNo), writtenRows(typedBook.db(), byHand));
        const auto h = f.header(made.tranNo);
        // The new document is dated today and does not take over the August date of its source.
        QCOMPARE(h.value(u"TranDate").toDate(), kavri::today());
        if (target == tran::PurchaseBill) {
            QCOMPARE(h.value(u"D1").toString(), QStringLiteral("INV-77"));
            QCOMPARE(h.value(u"PartyCode").toLongLong(), 50001002);
            // In the bill the vendor moves to PartyCode2, and the bill opens one payable, counted
            // below. Neither an order nor a gate pass writes to AgingCr.
            QCOMPARE(h.value(u"PartyCode2").toLongLong(), Sky);
            QCOMPARE(h.value(u"TrAmount").toDouble(), 265.0); // 264.75 net of the discount
            QCOMPARE(f.rowsOf(QStringLiteral("AgingCr"), made.tranNo), 1);
        }
    }

    // A document is converted once into each kind; the second try is
    // refused and writes nothing.
    void notConvertedTwiceIntoOneKind_data()
    {
        // The refusals name both the kind of the source and the kind of the target, so each pair
        // has its own text.
        QTest::addColumn<int>("source");
        QTest::addColumn<int>("target");
        QTest::addColumn<QString>("refusal");
        QTest::newRow("order into gate pass")
            << tran::PurchaseOrder << tran::InwardGatePass
            << "This purchase order has already been converted into an inward gate pass.";
        QTest::newRow("order into bill") << tran::PurchaseOrder << tran::PurchaseBill
                                         << "This purchase order has already been converted into a purchase bill.";
        QTest::newRow("gate pass into bill") << tran::InwardGatePass << tran::PurchaseBill
                                             << "This inward gate pass has already been converted into a purchase bill.";
    }

    void notConvertedTwiceIntoOneKind()
    {
        QFETCH(int, source);
        QFETCH(int, target);
        QFETCH(QString, refusal);
        Fixture f;
        const qint64 from = f.saved(source);
        QVERIFY(!f.convert(source, from, target));
        const Outcome again = f.convert(source, from, target);
        QVERIFY(again);
        QCOMPARE(again->title, QStringLiteral("Cannot Save"));
        QCOMPARE(again->text, refusal);
        // One document of the target's kind, so the second try left no header behind.
        QCOMPARE(f.count(target), 1);
        // An order converted into one kind still converts into the other.
        if (source == tran::PurchaseOrder) {
            // What blocks a conversion is an earlier one into the same kind, not the mere fact of
            // having been converted. Afterwards both references must be filled, so the second
            // conversion may not overwrite the first.
            const int other = target == tran::PurchaseBill ? tran::InwardGatePass : tran::PurchaseBill;
            QVERIFY(!f.convert(source, from, other));
            QVERIFY(!f.header(from).value(u"Text9").toString().isEmpty());
            QVERIFY(!f.header(from).value(u"Text10").toString().isEmpty());
        }
        // Once the document made is deleted, the source converts again.
        const qint64 made = f.db().scalar(QStringLiteral("SELECT MAX(TranNo) FROM Transactions WHERE TranType = ?"), {target}).toLongLong();
        PurchaseBill bill(f.db(), f.state);
        InwardGatePass gatePass(f.db(), f.state);
        // Both objects exist, and the one fitting the target is used through the common base. The
        // cast gives the two branches of the choice one type.
        DocumentModel& doc = target == tran::PurchaseBill ? static_cast<DocumentModel&>(bill) : gatePass;
        QVERIFY(!doc.open(made));
        // The document has to be opened before it can be removed. Its removal must release the
        // source, otherwise the conversion below would be refused as a repeated one.
        QVERIFY(!doc.remove());
        QVERIFY(!f.convert(source, from, target));
    }

    // Whether a source was converted already is read from its own links,
    // whatever the book holds of the target's kind: a shop's SQLite book,
    // without planner statistics, read every bill of the book for it.
    void aConversionReadsItsSourcesLinksAlone()
    {
        Fixture f;
        if (f.db().engine() != db::Engine::Sqlite)
            QSKIP("a PostgreSQL server keeps its statistics");
        // Large enough to tell the two ways of reading apart: going through the bills of the book
        // takes at least this many steps, while following the links of one source takes a few.
        constexpr int Bills = 400;
        {
            // One transaction around the inserts, so the book is filled in one commit and not in
            // 400. The rows are bare headers, which is enough to make the table long.
            auto tx = f.db().transaction();
            for (int n = 1; n <= Bills; ++n)
                f.db().insert(QStringLiteral("Transactions"),
                              {QStringLiteral("DocNo"), QStringLiteral("DocNo2"), QStringLiteral("TranDate"),
                               QStringLiteral("TranType"), QStringLiteral("FYID"), QStringLiteral("UserAdded"),
                               QStringLiteral("UserEdited")},
                              {n, n, QDate(2026, 7, 20), tran::PurchaseBill, 1, 1, 1});
            tx.commit();
        }
        const qint64 order = f.savedOrder();
        // Placed after the bills and the order have been written, so that the steps looked at are
        // those of the conversion.
        test::StepCounter steps(f.db());
        QVERIFY(!f.convert(tran::PurchaseOrder, order, tran::PurchaseBill));
        const int read = steps.mostSteps(QStringLiteral("FROM ConversionLinks l"));
        // Guards the check below. If the statement were reworded and the text no longer matched, a
        // count of 0 would pass as a fast read.
        QVERIFY2(read > 0, "the source's links were not read");
        QVERIFY2(read < Bills, qPrintable(QStringLiteral("%1 steps").arg(read)));
    }

    // What refuses a conversion writes nothing: neither the new document nor
    // the back-reference.
    void conversionRefusalsWriteNothing_data()
    {
        // The fault is a keyword which the test compares as text to choose what to spoil. A
        // misspelt one would spoil nothing, and the conversion would then succeed where a refusal
        // is expected.
        QTest::addColumn<int>("source");
        QTest::addColumn<int>("target");
        QTest::addColumn<QString>("fault");
        QTest::addColumn<QString>("refusal");
        QTest::newRow("cancelled order") << tran::PurchaseOrder << tran::PurchaseBill << "cancelled"
                                         << "This purchase order is cancelled. A cancelled purchase order cannot be converted.";
        QTest::newRow("cancelled gate pass") << tran::InwardGatePass << tran::PurchaseBill << "cancelled"
                                             << "This inward gate pass is cancelled. A cancelled inward gate pass cannot be converted.";
        QTest::newRow("today after the year") << tran::PurchaseOrder << tran::InwardGatePass << "year ended"
                                              << "Transaction date cannot be after ending date of financial year.";
        QTest::newRow("cash vendor on credit")
            << tran::PurchaseOrder << tran::PurchaseBill << "cash vendor"
            << "Select a correct vendor to give credit for balance amount. Credit cannot be given to a Retail / Cash "
               "Purchase Account.";
        QTest::newRow("gate pass of a cash vendor")
            << tran::InwardGatePass << tran::PurchaseBill << "cash vendor"
            << "Select a correct vendor to give credit for balance amount. Credit cannot be given to a Retail / Cash "
               "Purchase Account.";
    }

    void conversionRefusalsWriteNothing()
    {
        QFETCH(int, source);
        QFETCH(int, target);
        QFETCH(QString, fault);
        QFETCH(QString, refusal);
        Fixture f;
        std::unique_ptr<ItemDocument> d;
        // The order or gate pass itself may be saved for this vendor; it is the bill that refuses
        // him, as it would leave its amount on credit.
        const qint64 vendor = fault == QLatin1String("cash vendor") ? CashVendor : Sky;
        if (source == tran::PurchaseOrder)
            d = f.startOrder(vendor);
        else
            d = f.startGatePass(vendor);
        d->cancelled = fault == QLatin1String("cancelled");
        const qint64 from = f.save(*d);
        QVERIFY(from > 0);
        // Moved after the source was saved, because the source has to pass the same date check.
        // With the year ending yesterday, a document dated today is one day too late.
        if (fault == QLatin1String("year ended"))
            f.state.FYEndDate = kavri::today().addDays(-1);
        const Outcome o = f.convert(source, from, target);
        QVERIFY(o);
        QCOMPARE(o->title, QStringLiteral("Cannot Save"));
        QCOMPARE(o->text, refusal);
        QCOMPARE(f.count(target), 0);
        const auto h = f.header(from);
        // The two references are joined, so one filled in by mistake is noticed whichever column
        // it is in.
        QCOMPARE(h.value(u"Text9").toString() + h.value(u"Text10").toString(), QString());
    }

    // A bill made by a conversion passes the bill's own checks: without the
    // vendor's invoice number it is refused with the bill's message and
    // nothing is written; with it, its payable carries the number.
    void convertedBillTakesTheVendorInvoice_data()
    {
        // Names the header column of each source where its bill is recorded: Text10 for an order,
        // Text9 for a gate pass.
        QTest::addColumn<int>("source");
        QTest::addColumn<QString>("reference");
        QTest::newRow("order") << tran::PurchaseOrder << "Text10";
        QTest::newRow("gate pass") << tran::InwardGatePass << "Text9";
    }

    void convertedBillTakesTheVendorInvoice()
    {
        QFETCH(int, source);
        QFETCH(QString, reference);
        Fixture f;
        const qint64 from = f.saved(source);
        // No number and a number of nothing but spaces are refused alike. The tries use the same
        // source, so the first refusal may leave nothing that changes the second.
        for (const QString& blank : {QString(), QStringLiteral("  ")}) {
            const Outcome o = f.convert(source, from, tran::PurchaseBill, nullptr, blank);
            QVERIFY(o);
            QCOMPARE(o->text, QStringLiteral("Select correct vendor invoice number."));
            QCOMPARE(f.count(tran::PurchaseBill), 0);
            QCOMPARE(f.header(from).value(reference).toString(), QString());
        }
        ConvertedDocument made;
        // The same source again, now with a number. It goes through because the refusals above
        // recorded no conversion, and the bill is number 1 because they used up no number.
        QVERIFY(!f.convert(source, from, tran::PurchaseBill, &made, QStringLiteral("INV-9")));
        QCOMPARE(f.db().scalar(QStringLiteral("SELECT VendorInvNo FROM AgingCr WHERE TranNo = ?"), {made.tranNo}).toString(),
                 QStringLiteral("INV-9"));
        QCOMPARE(f.header(from).value(reference).toString(), QStringLiteral("Purchase No. 1"));
    }

    // Two bills converted for one vendor on one day stay two payables.
    void twoConvertedBillsStayTwoPayables()
    {
        Fixture f;
        const qint64 first = f.savedGatePass();
        auto second = f.startGatePass();
        // Five anchor bolts at 80 less 10% are 360, and with the bracket's 120.75 that makes
        // 480.75, saved as 481. The different amount lets the two payables be told apart below.
        QVERIFY(second->acceptEdit(0, ItemDocument::QuantityCol, QStringLiteral("5")));
        const qint64 other = f.save(*second);
        // Vendor and date are the same for both bills, so the invoice number passed here is what
        // sets them apart.
        QVERIFY(!f.convert(tran::InwardGatePass, first, tran::PurchaseBill, nullptr, QStringLiteral("INV-1")));
        QVERIFY(!f.convert(tran::InwardGatePass, other, tran::PurchaseBill, nullptr, QStringLiteral("INV-2")));
        const db::RowSet open = openDocuments(f.db(), SettlementSide::Bills, Sky, f.state.CurrentFYID);
        QCOMPARE(open.count(), 2);
        QList<double> amounts;
        for (int i = 0; i < open.count(); ++i)
            amounts << open.value(i, u"TrAmounts").toDouble();
        // The order in which the open bills are returned is not part of the test, so the amounts
        // are sorted before they are compared.
        std::sort(amounts.begin(), amounts.end());
        QCOMPARE(amounts, (QList<double>{265.0, 481.0})); // 264.75 and 480.75, net of the discounts
    }

    // A book of orders, gate passes and the bills made from them keeps every
    // invariant of the books.
    void aBookOfOrdersAndGatePassesKeepsItsInvariants()
    {
        Fixture f;
        // The reverse of the fixture's setting: here the gate passes bring goods into stock and
        // the bills do not. It has to be set before the first document is saved, since a header
        // keeps the setting of its time.
        f.state.InvLedgerIGP = 0;
        f.state.InvLedgerPurchase = 1;
        const qint64 order = f.savedOrder();
        // One order goes into both kinds, so the same goods appear in an order, a gate pass and a
        // bill. Only the gate pass may count them: had the two bills of this book counted as well,
        // the stock of A-1 would be 8 and not 4.
        QVERIFY(!f.convert(tran::PurchaseOrder, order, tran::InwardGatePass));
        QVERIFY(!f.convert(tran::PurchaseOrder, order, tran::PurchaseBill));
        const qint64 gatePass = f.savedGatePass(Zed);
        QVERIFY(!f.convert(tran::InwardGatePass, gatePass, tran::PurchaseBill));
        auto cancelled = f.startGatePass();
        cancelled->cancelled = true;
        QVERIFY(f.save(*cancelled) > 0);
        QCOMPARE(f.stockOf(QStringLiteral("A-1")), 4.0); // two gate passes of 2 count, the cancelled one and the bills not
        // Runs over the whole book once the mixture is in place: converted, typed and cancelled
        // documents of two vendors.
        KAVRI_VERIFY_CONSISTENT(f.book);
    }
};

// The test needs no window system. The moc file is included below because the class with Q_OBJECT
// is declared in this source file and not in a header, so its generated code has to be compiled
// along with it.
KAVRI_GUILESS_TEST_MAIN(PurchaseOrdersTest)
#include "tst_purchaseorders.moc"
