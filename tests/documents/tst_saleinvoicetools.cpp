/*
 * Checks the tools around a saved sale invoice against a real test book: converting it to a
 * dispatch document, finding it in a list, and saving how it prints. Each test that needs a book
 * builds its own Fixture, whose invoice() types and posts a document through SaleInvoice, then
 * reads results back from the tables as well as from the returned objects. An Outcome that tests
 * true carries a refusal with its text, so success is checked with a negation. The _data slots
 * feed rows to the test of the same name, which runs once for each row with a fresh book.
 */
#include "documents/common/window/findwindow.h"
#include "documents/dispatch/dispatchdocument.h"
#include "documents/sale_invoice/conversion.h"
#include "documents/sale_invoice/findsales.h"
#include "documents/sale_invoice/invoicesettings.h"
#include "documents/sale_invoice/saleinvoice.h"
#include "platform/db/db.h"
#include "platform/db/dialect.h"
#include "platform/core/money.h"
#include "support/testsession.h"

#include <QCheckBox>
#include <QComboBox>
#include <QHeaderView>
#include <QRadioButton>
#include <QLineEdit>
#include <QPushButton>
#include <QTableView>
#include <QtTest>

using namespace kavri;
using namespace kavri::documents;

// Conversions, the find window and the print settings of sale invoices.
class SaleInvoiceToolsTest : public QObject {
    Q_OBJECT

    struct Fixture : test::TestSession {
        // The rows go into the book first and reloadLists() runs last, so that the session's lists
        // are read with the item and both parties in place. The second party's name holds an
        // apostrophe and a percent sign for the sake of the find tests, where both characters
        // matter in a search.
        Fixture()
        {
            test::addItem(db(), QStringLiteral("A-1"), QStringLiteral("Anchor bolt"), 100);
            test::addParty(db(), 12001002, QStringLiteral("Star Traders"));
            test::addParty(db(), 12001003, QStringLiteral("Ali's 100% Store"));
            reloadLists();
        }
        // A saved invoice: lines worth 1000, additional discount 50, carriage 20.
        qint64 invoice(const QString& party = QStringLiteral("12001002"), const QString& terms = QStringLiteral("Cash"),
                       bool cancelled = false)
        {
            // The rate is 100, so quantities 7 and 3 give 700 + 300 = 1000, and the invoice comes
            // to 1000 - 50 + 20 = 970. The find test searches for that 970, while the conversion
            // test expects 1000, so changing a quantity, the discount or the carriage here breaks
            // both or either of them.
            SaleInvoice inv(db(), state);
            inv.newDocument();
            inv.date = QDate(2026, 8, 10);
            inv.setPartyCode(party);
            inv.edit(u"terms", terms);
            inv.edit(u"challanNo", QStringLiteral("17"));
            inv.edit(u"challanDate", QStringLiteral("05-01-2024"));
            inv.acceptEdit(0, SaleInvoice::ItemCodeCol, QStringLiteral("A-1"));
            inv.acceptEdit(0, SaleInvoice::QuantityCol, QStringLiteral("7"));
            inv.acceptEdit(1, SaleInvoice::ItemCodeCol, QStringLiteral("A-1"));
            inv.acceptEdit(1, SaleInvoice::QuantityCol, QStringLiteral("3"));
            inv.edit(u"discount", parseAmount(QStringLiteral("50")));
            inv.edit(u"carriage", parseAmount(QStringLiteral("20")));
            inv.cancelled = cancelled;
            inv.ComputeTotals();
            // A refused post only logs a warning, and the number returned is then whatever
            // LastSavedTranNo holds. When a later check fails oddly, look for this warning first.
            if (Outcome o = inv.post())
                qWarning("%s", qPrintable(o->text));
            return inv.LastSavedTranNo;
        }
        db::RowSet header(qint64 t) { return db().rows(QStringLiteral("SELECT * FROM Transactions WHERE TranNo = ?"), {t}); }
    };

private slots:
    void conversionWritesTheTargetAndTheBackReference_data()
    {
        QTest::addColumn<int>("kind");
        QTest::addColumn<int>("type");
        QTest::addColumn<double>("trAmount");
        QTest::addColumn<QString>("d2");
        // The document a person would have typed: the total of its lines,
        // no balance, whatever the invoice's discount and carriage.
        QTest::newRow("delivery challan") << int(DispatchDocument::Kind::DeliveryChallan) << 94 << 1000.0 << "";
        // The gate pass carries the challan number 17 that invoice() typed, in D2. The challan row
        // expects an empty D2, because the test blanks that number on the invoice before
        // converting.
        QTest::newRow("outward gate pass") << int(DispatchDocument::Kind::OutwardGatePass) << 30 << 1000.0 << "17";
    }

    void conversionWritesTheTargetAndTheBackReference()
    {
        QFETCH(int, kind);
        QFETCH(int, type);
        QFETCH(double, trAmount);
        QFETCH(QString, d2);
        Fixture f;
        const auto k = DispatchDocument::Kind(kind);
        if (k == DispatchDocument::Kind::DeliveryChallan) { // keep the typed challan number out of the way
            f.db().exec(QStringLiteral("UPDATE Transactions SET D2 = '' WHERE TranType = 32"));
        }
        const qint64 inv = f.invoice();
        // The challan conversion writes its own number into the invoice's D2, the field where
        // invoice() put 17. It has to be empty beforehand for this row to show that the 1 found
        // there afterwards came from the conversion.
        if (k == DispatchDocument::Kind::DeliveryChallan)
            f.db().exec(QStringLiteral("UPDATE Transactions SET D2 = '', D2Date = '' WHERE TranNo = ?"), {inv});
        ConvertedDocument made;
        const Outcome o = convertSaleInvoice(f.db(), f.state, inv, type, &made);
        QVERIFY2(!o, o ? qPrintable(o->text) : "");
        const qint64 target = made.tranNo;
        QCOMPARE(made.tranType, type);
        QCOMPARE(made.docNo, QStringLiteral("1"));
        const auto h = f.header(target);
        QCOMPARE(h.value(u"TranType").toInt(), type);
        QCOMPARE(h.value(u"DocNo").toInt(), 1);
        // The new document is dated today, not 2026-08-10 as the invoice is.
        QCOMPARE(h.value(u"TranDate").toString(), kavri::today().toString(Qt::ISODate));
        QCOMPARE(h.value(u"TrAmount").toDouble(), trAmount);
        QCOMPARE(h.value(u"Balance").toDouble(), 0.0);
        // The words follow the 1000 of the lines, not the invoice's 970, so they must agree with
        // TrAmount above.
        QCOMPARE(h.value(u"WordsAmt").toString(), QStringLiteral("one thousand and 00/100 only."));
        QCOMPARE(h.value(u"D2").toString(), d2);
        QCOMPARE(h.value(u"PartyCode2").toLongLong(), 12001002);
        QCOMPARE(h.value(u"Text1").toString(), QStringLiteral("Star Traders"));
        QCOMPARE(h.value(u"Cancel").toInt(), 0);
        const auto lines = f.db().rows(QStringLiteral("SELECT Serial, ItemCode, StockOut, StockIn, LocationID FROM StockFlow "
                                                      "WHERE TranNo = ? ORDER BY Serial"), {target});
        QCOMPARE(lines.count(), 2);
        // Serial counts from 1 while the row index counts from 0, so the second line, with
        // quantity 3, is row 1 with Serial 2.
        QCOMPARE(lines.value(1, u"Serial").toInt(), 2);
        QCOMPARE(lines.value(1, u"StockOut").toDouble(), 3.0);
        QVERIFY(lines.value(1, u"StockIn").isNull());
        QCOMPARE(lines.value(0, u"LocationID").toInt(), 1);
        QCOMPARE(f.db().scalar(QStringLiteral("SELECT COUNT(*) FROM SubTransactions WHERE TranNo = ?"), {target}).toInt(), 0);
        const auto back = f.header(inv);
        if (k == DispatchDocument::Kind::DeliveryChallan)
            QCOMPARE(back.value(u"D2").toString(), QStringLiteral("1"));
        else
            QCOMPARE(back.value(u"Text10").toString(), QStringLiteral("O.G.P. No. 1"));
        // a second conversion of the same kind is refused
        const Outcome again = convertSaleInvoice(f.db(), f.state, inv, type, &made);
        QVERIFY(again);
        QVERIFY(again->text.contains(QLatin1String("already been converted")));
        // Still one document of this type: the refused second attempt left no row behind.
        QCOMPARE(f.db().scalar(QStringLiteral("SELECT COUNT(*) FROM Transactions WHERE TranType = ?"), {type}).toInt(), 1);
    }

    void cancelledInvoicesAreNotConverted()
    {
        Fixture f;
        const qint64 inv = f.invoice(QStringLiteral("12001002"), QStringLiteral("Cash"), true);
        ConvertedDocument made;
        const Outcome o = convertSaleInvoice(f.db(), f.state, inv, tran::OutwardGatePass, &made);
        QVERIFY(o);
        QCOMPARE(o->text, QStringLiteral("This sale invoice is cancelled. A cancelled sale invoice cannot be converted."));
        QCOMPARE(f.db().scalar(QStringLiteral("SELECT COUNT(*) FROM Transactions WHERE TranType = 30")).toInt(), 0);
    }

    // A typed text is a pattern: without wildcards it matches the same text
    // in any case; "%" and "_" are the wildcards.
    void findMatchesTypedPatterns_data()
    {
        // The entry is a position in findSalesSpec().entries: here 0 is the serial number, 2 the
        // terms, 7 the customer and 8 the amount. The three invoices searched have the terms
        // "Cash", "Cash down" and "30 days"; the first and last belong to Star Traders, the second
        // to Ali's 100% Store.
        QTest::addColumn<int>("entry");
        QTest::addColumn<QString>("value");
        QTest::addColumn<int>("rows");
        QTest::newRow("serial") << 0 << "2" << 1;
        QTest::newRow("terms, any case") << 2 << "CASH" << 1;
        QTest::newRow("terms beginning with cash") << 2 << "Cash%" << 2;
        // The underscore stands for exactly one character and the pattern must cover the whole
        // text, so "Cash" matches and "Cash down" does not.
        QTest::newRow("terms, one character unknown") << 2 << "C_sh" << 1;
        // Unlike the terms, the customer is matched anywhere in the name, so "ali" needs no
        // wildcards to find Ali's 100% Store.
        QTest::newRow("customer contains") << 7 << "ali" << 1;
        QTest::newRow("customer contains, any case") << 7 << "STAR" << 2;
        QTest::newRow("customer with percent") << 7 << "100%" << 1;
        // As a wildcard for any one character it matches all three invoices; taken literally it
        // would match none, since neither name has an underscore.
        QTest::newRow("customer underscore") << 7 << "_" << 3;
        QTest::newRow("quote in the value") << 7 << "Ali's" << 1;
        QTest::newRow("amount") << 8 << "970" << 3;
    }

    void findMatchesTypedPatterns()
    {
        QFETCH(int, entry);
        QFETCH(QString, value);
        QFETCH(int, rows);
        Fixture f;
        f.invoice(QStringLiteral("12001002"), QStringLiteral("Cash"));
        f.invoice(QStringLiteral("12001003"), QStringLiteral("Cash down"));
        f.invoice(QStringLiteral("12001002"), QStringLiteral("30 days"));
        FindModel model(f.db(), findSalesSpec().types, findSalesSpec().entries, f.state.CurrentFYID);
        // Before any search the model already lists the three invoices, so the counts below come
        // from the search and not from a short list.
        QCOMPARE(model.rows()->count(), 3);
        std::unique_ptr<db::KeysetRows> found;
        QVERIFY(!model.search(entry, value, {}, found));
        QCOMPARE(found->count(), rows);
    }

    void findRefusesMissingValues()
    {
        Fixture f;
        FindModel model(f.db(), findSalesSpec().types, findSalesSpec().entries, f.state.CurrentFYID);
        std::unique_ptr<db::KeysetRows> found;
        QCOMPARE(model.search(0, QStringLiteral("12a"), {}, found)->text, QStringLiteral("Give serial no. to find."));
        QCOMPARE(model.search(7, QString(), {}, found)->title, QStringLiteral("Cannot Find"));
        // The date entry takes its value from the third argument, so the empty text is no reason
        // to refuse. No invoice was made in this book either: finding nothing is a success with no
        // rows, not a refusal.
        QVERIFY(!model.search(1, QString(), QDate(2026, 8, 10), found));
    }

    void findListsNothingWithoutTheViewRight()
    {
        Fixture f;
        f.invoice();
        f.db().exec(QStringLiteral("UPDATE userrights SET Operator1 = 1 WHERE RightID = 94"));
        f.state.CurrentUserID = 2;
        FindWindow denied(f.session, findSalesSpec());
        // The window still opens without the right, but with an empty list; the message comes only
        // when Find is clicked.
        QCOMPARE(denied.rowCount(), 0);
        denied.FindBttn_Click();
        QCOMPARE(f.messages.last().title, QStringLiteral("Not Allowed"));
        f.state.CurrentUserID = 1;
        FindWindow allowed(f.session, findSalesSpec());
        QCOMPARE(allowed.rowCount(), 1);
        // a document whose user row is gone is still listed
        f.db().exec(QStringLiteral("UPDATE Transactions SET LocationFrom = 99 WHERE TranType = 32"));
        FindWindow again(f.session, findSalesSpec());
        QCOMPARE(again.rowCount(), 1);
    }

    // A year of invoices is read a page at a time: the list opens in the
    // numbers' order (numbers as numbers), a header sorts it by date with the
    // numbers ordering a day, and a row far down the list opens its invoice.
    void findReadsALongListByPages()
    {
        Fixture f;
        {
            auto tx = f.db().transaction();
            QList<QVariantList> rows;
            // Dates run against the numbers, three to a day by whole-number division: 450 and 449
            // give 1/3 and 2/3, both 0, so 1 September; 448 gives 3/3 = 1, the next day; and 1
            // gives 450/3 = 150 days on, alone on its day. Sorting by date therefore reorders the
            // whole list, and the ties show whether the numbers order a day.
            for (int i = 1; i <= 450; ++i)
                rows << QVariantList{32, 1, i, db::sql::isoDate(QDate(2026, 9, 1).addDays((451 - i) / 3)), QString()};
            f.db().insertRows(QStringLiteral("Transactions"),
                              {QStringLiteral("TranType"), QStringLiteral("FYID"), QStringLiteral("DocNo"),
                               QStringLiteral("TranDate"), QStringLiteral("Text12")},
                              rows);
            tx.commit();
        }
        FindWindow find(f.session, findSalesSpec());
        QCOMPARE(find.rowCount(), 450);
        QCOMPARE(find.value(9, u"DocNo").toInt(), 10);
        QCOMPARE(find.value(449, u"DocNo").toInt(), 450);
        // Emitting the header's signal stands in for a click on the date column; section 0, used
        // further down, is the number.
        find.TranGrid->horizontalHeader()->sectionClicked(1);
        QCOMPARE(find.rowCount(), 450);
        QCOMPARE(find.value(0, u"DocNo").toInt(), 449);
        QCOMPARE(find.value(1, u"DocNo").toInt(), 450);
        QCOMPARE(find.value(449, u"DocNo").toInt(), 1);
        QCOMPARE(find.value(447, u"DocNo").toInt(), 3);
        // The first day fills rows 0 and 1, and each later day three rows, so row 300 is the
        // second of day 100: (300 - 2) / 3 is 99 with 1 over. Day 100 after 1 September is 10
        // December, and it holds 149, 150 and 151.
        QCOMPARE(find.value(300, u"TranDate").toString(), QStringLiteral("2026-12-10"));
        QCOMPARE(find.value(300, u"DocNo").toInt(), 150);
        find.TranGrid->horizontalHeader()->sectionClicked(0);
        QCOMPARE(find.value(300, u"DocNo").toInt(), 301);
    }

    void printSettingsCodes_data()
    {
        QTest::addColumn<int>("size");
        QTest::addColumn<int>("discount");
        QTest::addColumn<bool>("letterhead");
        QTest::addColumn<int>("code");
        QTest::newRow("A4 with discount") << 1 << 1 << false << 1;
        QTest::newRow("A4 without") << 1 << 2 << false << 2;
        QTest::newRow("A5 landscape") << 3 << 1 << false << 3;
        QTest::newRow("A5 portrait, discount ignored") << 4 << 1 << false << 4;
        QTest::newRow("80 mm") << 2 << 1 << false << 6;
        QTest::newRow("80 mm without") << 2 << 2 << true << 17;
        // A code of 0 in this table means that code() gives no value, as the test reads it with
        // value_or(0).
        QTest::newRow("A4 without a discount choice") << 1 << 0 << false << 0;
    }

    void printSettingsCodes()
    {
        QFETCH(int, size);
        QFETCH(int, discount);
        QFETCH(bool, letterhead);
        QFETCH(int, code);
        const InvoicePrintChoice c{size, discount, letterhead};
        QCOMPARE(c.code().value_or(0), code);
        // Only the code is compared after the round trip, not the fields, because a layout that
        // ignores the discount choice need not give that choice back.
        if (code) {
            const auto back = InvoicePrintChoice::fromCode(code);
            QCOMPARE(back.code().value_or(0), code);
        }
    }

    void printSettingsSave()
    {
        Fixture f;
        // 199 and 4000 lie on either side of the limits' edges, and 200 is accepted below, so both
        // ends of the range count as valid.
        QCOMPARE(saveInvoiceSettings(f.db(), f.state, {1, 1, false}, QStringLiteral("199"))->text,
                 QStringLiteral("Please enter a value between 200 and 4000"));
        QCOMPARE(saveInvoiceSettings(f.db(), f.state, {1, 1, false}, QStringLiteral("x"))->text,
                 QStringLiteral("Please enter a numeric value between 200 and 4000"));
        QVERIFY(saveInvoiceSettings(f.db(), f.state, {1, 0, false}, QStringLiteral("500"))); // no layout chosen
        QCOMPARE(f.state.InvoiceFormat, 1);
        QVERIFY(!saveInvoiceSettings(f.db(), f.state, {3, 2, true}, QStringLiteral("4000")));
        // Size 3 without discount and with the letterhead is code 13, expected both in the session
        // and in the book's SIF.
        QCOMPARE(f.state.InvoiceFormat, 13);
        QCOMPARE(f.state.InvoiceTopMargin, 4000);
        QCOMPARE(f.db().scalar(QStringLiteral("SELECT SIF FROM businessinfo")).toInt(), 13);
        QVERIFY(!saveInvoiceSettings(f.db(), f.state, {1, 2, false}, QStringLiteral("200")));
        QCOMPARE(f.state.InvoiceTopMargin, 4000); // kept without the letterhead
        // The book takes the new margin of 200 even though the session keeps 4000, so the two
        // differ on purpose after a save without the letterhead.
        QCOMPARE(f.db().scalar(QStringLiteral("SELECT SITM FROM businessinfo")).toInt(), 200);
        InvoiceSettings w(f.session);
        // The buttons are indexed by the same numbers as the choice's size and discount, so the
        // last saved {1, 2, false} shows as InvSize[1] and InvType[2] with the letterhead box
        // clear.
        QVERIFY(w.InvSize[1]->isChecked() && w.InvType[2]->isChecked() && !w.HeadCheck->isChecked());
    }
};

KAVRI_TEST_MAIN(SaleInvoiceToolsTest)
#include "tst_saleinvoicetools.moc"
